// The executable's command line.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/share/attempt_link.h"
#include "foundation/progress/aim_sensitivity.h"
#include "platform/core/calendar.h"
#include "platform/input/input.h"

struct ScreenshotRequest {
    long frame;
    std::string file;
};

/// Who plays with --autoplay, --attempt and --validate-levels.
enum class PlayerKind { Bot, Human };

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::optional<long> frames;
    /// Headless: print the frame and the state hash to stderr every this many frames (0: never),
    /// to find where two builds' runs part.
    long hashEvery = 0;
    std::string dataDir;
    std::string assetsDir;
    uint64_t seed = 0;
    std::string inputFile;
    std::string recordFile;
    std::string eventsFile;
    int width = 540;
    int height = 960;
    std::optional<float> dpi;
    /// Share of the pixels each way the 3D scene is drawn at, fixed (the UI stays sharp); unset:
    /// every pixel on the desktop, the page's own choice by frame rate in a browser.
    std::optional<double> renderScale;
    /// What a notch or a home bar covers at each edge, in pixels (--safe-area).
    platform::Insets safeArea;
    bool reducedMotion = false;
    std::vector<ScreenshotRequest> screenshots;
    /// Which of seed and size the command line gave (a recording's header fills the others).
    bool seedSet = false;
    bool widthSet = false;
    bool heightSet = false;
    /// Print the frame rate and frame-time percentiles when a windowed run ends.
    bool fps = false;
    /// The built-in player plays (headless or in the window).
    bool autoplay = false;
    /// The built-in player, or the human-like one; its aim sensitivity in degrees per inch.
    PlayerKind player = PlayerKind::Bot;
    bool playerSet = false;
    float sensitivity = AimSensitivity::DegreesPerInch(AimSensitivity::kDefault);
    bool sensitivitySet = false;
    /// Start at this level index, written as progress into a data folder without a save file.
    std::optional<int> level;
    /// With --level (and for the validator's games): the kick-power level of that progress.
    int kickPowerLevel = 0;
    /// Play until the level's first outcome (or a soft-lock), then print its result line.
    bool attempt = false;
    /// With --attempt: this many attempts one after another, each a fresh game with the next
    /// seed, in the folders 1, 2, ... of the data folder. Unset: one attempt in the data folder.
    std::optional<int> games;
    /// Run the level validator instead of a game.
    bool validateLevels = false;
    /// Games per level for the validator, parallel games, levels to play (empty: all), and the
    /// folder of its table and plot.
    int runs = 20;
    int jobs = 0;
    std::vector<int> levels;
    std::string outDir = "docs";
    /// Today's date in UTC for the game (the daily level and its record); unset: the clock's.
    std::optional<platform::Date> date;
    /// Start in the day's daily level.
    bool daily = false;
    /// Start in the daily candidate dressed from this seed (the validator's games).
    std::optional<int> dailySeed;
    /// Validate the daily level: measure `candidates` candidates for the table, or play the
    /// daily levels of `days` days from --date.
    bool validateDaily = false;
    std::optional<int> candidates;
    int days = 30;
    bool daysSet = false;
    /// Print the daily level of `days` days from --date, one line a day, and stop.
    bool printDaily = false;
    /// Print the progress code of the data folder's save file, or replace that file with the
    /// progress a code carries.
    bool exportProgress = false;
    std::optional<std::string> importProgress;
    /// Write the link of the run's last won attempt to this file when the run ends.
    std::string shareLastFile;
    /// Play the attempt of this replay link (a whole address, "#r=CODE" or the code).
    std::optional<std::string> watch;
    /// With --watch: a link that cannot play ends the run rather than starting the normal game
    /// (the page of an older build, which hands the player to the newest instead).
    bool watchOnly = false;
    /// The decoded --watch link, for the session: it plays in a data folder of its own.
    std::shared_ptr<const AttemptLink> watchLink;
};

struct ParsedOptions {
    Options options;
    /// Empty when the command line is valid.
    std::string error;
};

ParsedOptions ParseOptions(int argc, const char* const* argv);
/// A value for a message: in single quotes, control characters, the quote and the backslash
/// escaped, so it can neither break the message nor fake another line.
std::string Quoted(std::string_view text);
/// The message with its control characters escaped (\n, \t, \r, \xNN): one line, whatever
/// the paths in it hold.
std::string OneLine(std::string_view text);
std::string HelpText();
