// How far the aim turns for the finger's sideways travel: the player's choice of three. It is
// kept in the preference store, not the save file (whose bytes are fixed), and the match reads
// it when it is built.
#pragma once

namespace platform {
class PreferenceStore;
}  // namespace platform

class AimSensitivity {
public:
    enum Level { Slow, Normal, Fast };

    /// Until the player chooses, and in place of a stored value that is not one of the names.
    /// Slow: a newcomer wins the first aimed levels most often at it (the level validator).
    static constexpr Level kDefault = Slow;
    /// The preference store's key; its value is the level's name.
    static constexpr const char* kKey = "aimSensitivity";

    /// Degrees of aim per inch of sideways finger travel: 80, 120, 180.
    static float DegreesPerInch(Level level);
    /// "slow", "normal", "fast": the stored names and the settings screen's words.
    static const char* Name(Level level);
    /// The next choice of the settings button: slow, normal, fast, then slow again.
    static Level Next(Level level);

    /// The choice stored in a scene's preferences; kDefault without one, or with a value that is
    /// not a name (a warning).
    static Level Stored(const platform::PreferenceStore& preferences);
    static void Store(platform::PreferenceStore& preferences, Level level);
};
