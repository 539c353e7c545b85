// One run of the game: assets, data folder, scene, input script and events, ticked frame by
// frame. The headless and the windowed loops both drive a session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"

class AssetParseCache;

namespace platform {
class Scene;
}  // namespace platform
namespace autoplay {
class AutoPlayer;
class Player;
}  // namespace autoplay

/// The assets folder a run uses: --assets, else $TABLEFOOT_ASSETS, else assets/ beside or above
/// the executable's folder, else the source tree's.
std::filesystem::path AssetsFolder(const Options& options);

/// Names of what the game keeps in its data folder: the save file, the preferences, the
/// analytics log, the bests and the screenshots folder.
const std::vector<std::string>& GameDataFiles();

/// What to do when a session cannot start: the message and the exit code.
struct SessionError {
    std::string message;
    int exitCode = 1;
};

class GameSession {
public:
    /// Loads everything a run needs, in an order that writes nothing before the assets and the
    /// input file are known to be good. `parsed`: the documents of a batch of games (see
    /// AssetParseCache), or nullptr.
    static std::unique_ptr<GameSession> Start(const Options& options,
                                              SessionError& error,
                                              AssetParseCache* parsed = nullptr);
    /// The same start in two parts, for a page that must not hold its main thread for both at
    /// once: Begin loads and checks the assets, Finish (later, before the first tick) opens the
    /// data folder and builds the scene. A session is used only once Finish returned true.
    static std::unique_ptr<GameSession> Begin(const Options& options,
                                              SessionError& error,
                                              AssetParseCache* parsed = nullptr);
    bool Finish(SessionError& error);
    ~GameSession();

    /// Feeds this frame's scripted input, lets the frame hook and the built-in player act, and
    /// ticks the scene once.
    void Tick();
    /// Called before every tick, after the scripted input: a bot acts here. One at a time.
    void SetFrameHook(std::function<void(GameSession&)> hook);
    /// Taps a button ("<window>/<button>") as the input script does; recorded with --record.
    /// False when the button is missing, hidden or disabled.
    bool PressButton(std::string_view path);
    /// The player of --autoplay (the built-in one or the human-like one of --player), or nullptr.
    const autoplay::Player* SelfPlayer() const;
    /// The built-in player, when it is the one playing; else nullptr.
    const autoplay::AutoPlayer* AutoPlayer() const;
    /// Frames ticked so far.
    long Frames() const;
    /// Whether a run without --frames is over: two seconds after the last scripted event, or
    /// sixty seconds of game time without an input file.
    bool NaturalEnd() const;

    platform::Scene& GetScene();
    /// Ends a run that played to its end: writes the --record file (its header and the input so
    /// far). The run's exit code: 0, or 1 with a line on stderr when the file could not be
    /// written. A session ended without it still writes the file as it goes.
    int Finish();
    /// Writes what the events file holds in memory, so a reader sees every event so far.
    void FlushEvents();
    /// One JSON line: frames, level, progress, coins and a hash of the game state.
    std::string Summary() const;
    /// Hex FNV-1a hash of progress, the level, the ball and every rod.
    std::string StateHash() const;
    /// 32 bits of a hash of the table alone (the level, the ball, the rods): what a replay of
    /// an attempt must reach, whatever came before the attempt.
    uint32_t MatchCheck() const;
    /// The match check at the last goal of this run (0 before one).
    uint32_t LastGoalCheck() const;

private:
    GameSession();
    void Record();
    void RecordPress(std::string_view path);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
