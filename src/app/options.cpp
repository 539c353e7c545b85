/*
 * Turns the command line into an `Options` value and writes the --help text, both from one table
 * of options. `ParseOptions` looks up each argument with `Find`, takes the next argument as its
 * value when the row names one, and lets the row's `apply` check and store it. The first refusal
 * ends the parsing with a message in `error`; otherwise `CheckCombinations` judges the options
 * together once the whole line is read. `HelpText` walks the same table in order, so the position
 * of a row matters for the help but not for the parsing. `Quoted` and `OneLine` escape foreign
 * text so that a message stays on one line.
 */
#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <type_traits>
#include <vector>

#include "flow/player.h"
#include "platform/core/calendar.h"
#include "platform/core/number_text.h"

namespace {

// The whole text has to be one number: "12x" stops at the x, short of the end, and is refused, and
// so is a number too large for `T`. Don't count on `out` after a refusal, since "12x" has already
// stored 12 in it by then; `InRange` parses into a variable of its own for that reason.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = platform::numtext::FromChars(text.data(), text.data() + text.size(), out);
    else
        r = std::from_chars(text.data(), text.data() + text.size(), out);
    // Both branches yield the same result type, so one check serves integers and floating-point
    // numbers: no error, and nothing left over behind the number.
    const auto [end, ec] = r;
    return ec == std::errc() && end == text.data() + text.size();
}

/// "0,3,40-44": indexes and inclusive ranges, each at least 0.
bool ParseLevelList(std::string_view text, std::vector<int>& out) {
    // Starts from an empty list, so a second --levels replaces the first instead of adding to it.
    // Within one list the order and the duplicates stay as typed: "3,3" plays level 3 twice in the
    // list. A refused text may leave the items before the bad one in `out`.
    out.clear();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        // The first dash splits a range: "40-44" gives a = 40 and b = 44, which adds 40, 41, 42,
        // 43 and 44. A negative index can't get through, because "-5" has its dash at position 0
        // and the empty text before it is not a number.
        const size_t dash = item.find('-');
        int a = 0, b = 0;
        if (dash == std::string_view::npos) {
            if (!ParseNumber(item, a) || a < 0) return false;
            b = a;
        } else if (!ParseNumber(item.substr(0, dash), a) || !ParseNumber(item.substr(dash + 1), b) || a < 0 ||
                   b < a || b - a > 100000) {
            // A range may reach at most 100000 beyond its start, so a mistyped end doesn't fill
            // the memory. The tests run left to right: `a < 0` and `b < a` come before the
            // subtraction, which therefore can't overflow.
            return false;
        }
        for (int i = a; i <= b; ++i) out.push_back(i);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        // A comma must be followed by another item. Without this test "0,3," would leave the loop
        // with an empty rest and pass as "0,3". A leading or doubled comma already fails above, as
        // an empty item.
        if (text.empty()) return false;
    }
    // An empty text never enters the loop and is refused here.
    return !out.empty();
}

/// `text` with control characters escaped, and with the quote and the backslash too when `quoted`.
std::string Escaped(std::string_view text, bool quoted) {
    std::string out;
    for (const char c : text) {
        // Where char is signed, a byte from 0x80 up would be negative, count as below 0x20 and be
        // escaped with a negative index into `hex`. As unsigned it falls through to the last
        // branch, so UTF-8 text is kept as it is.
        const auto u = static_cast<unsigned char>(c);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (quoted && (c == '\'' || c == '\\')) {
            out += '\\';
            out += c;
        } else if (u < 0x20 || u == 0x7f) {
            // Two hex digits, the high half of the byte first: 0x1b gives 1 and 11, hence \x1b.
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

/// Four comma-separated pixel counts, 0 to 4096 each.
bool ParseInsets(std::string_view text, platform::Insets& out) {
    // The order of the values on the command line: "59,0,34,0" is top 59, right 0, bottom 34, left
    // 0. The numbers are parsed straight into `out`, so a refused text can leave the first edges
    // changed.
    float* edges[4] = {&out.top, &out.right, &out.bottom, &out.left};
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',');
        // The first three values need a comma after them and the fourth must have none. "59,0,34"
        // fails at the third value, where the comma is missing, and a fifth value fails at the
        // fourth, where one is left.
        if ((comma == std::string_view::npos) != (i == 3)) return false;
        const std::string_view part = text.substr(0, comma);
        // The range is tested as "not inside" rather than "below or above": a NaN compares false
        // with everything, so this form refuses it.
        if (!ParseNumber(part, *edges[i]) || !(*edges[i] >= 0 && *edges[i] <= 4096)) return false;
        if (i < 3) text.remove_prefix(comma + 1);
    }
    return true;
}

/// `text` as a number from `lo` to `hi` into `out`; `out` untouched when it is not one.
template <class T, class Out>
bool InRange(std::string_view text, T lo, T hi, Out& out) {
    // `T` comes from the two bounds, which must have the same type, and decides how the text is
    // read; `Out` may be another type that takes a `T`, such as an optional. With int bounds "1.5"
    // is refused, because parsing stops at the point.
    T n{};
    if (!ParseNumber(text, n) || !(n >= lo && n <= hi)) return false;
    out = n;
    return true;
}

/// "FRAME:FILE", a frame of at least 0 and a file name that is not empty.
bool ParseScreenshot(std::string_view text, std::vector<ScreenshotRequest>& out) {
    // Splits at the first colon, so the file name may hold more of them: "120:a:b.png" is frame
    // 120 and the file a:b.png. Each accepted request is appended, which lets --screenshot be
    // given several times.
    const size_t colon = text.find(':');
    long frame = 0;
    if (colon == std::string_view::npos || !ParseNumber(text.substr(0, colon), frame) || frame < 0 ||
        colon + 1 >= text.size())
        return false;
    out.push_back({frame, std::string(text.substr(colon + 1))});
    return true;
}

// Cuts the default to whole degrees for the help text; `std::to_string` on the float itself would
// print six decimals.
std::string DefaultSensitivityText() {
    return std::to_string(static_cast<int>(AimSensitivity::DegreesPerInch(AimSensitivity::kDefault)));
}

/// Turns a flag on.
bool On(bool& flag) {
    // Returns true so that a row can chain it behind a check, as in `InRange(...) &&
    // On(o.widthSet)`: the flag is then set only when the value was accepted.
    flag = true;
    return true;
}

/// Keeps a file or folder name (an empty one counts as missing before this).
bool Keep(std::string_view text, std::string& out) {
    out = text;
    return true;
}

// Upper bounds for rows that limit a number only from below. Their type also picks what `InRange`
// parses, so the lower bound beside `kAnyLong` has to be a long too (`0L`, `1L`).
constexpr long kAnyLong = std::numeric_limits<long>::max();
constexpr int kAnyInt = std::numeric_limits<int>::max();
/// A screen's width or height in pixels.
constexpr int kMinSide = 64, kMaxSide = 16384;

/// One command-line option: what --help says of it and what it does to the options.
struct Option {
    // The rows name their fields, and C++ wants such initialisers in the order of declaration, so
    // a new field belongs where the rows can keep that order. The views don't own their text; the
    // rows point them at string literals. `apply` must be set in every row, since `ParseOptions`
    // calls it without a null check, and as a plain function pointer it takes only lambdas that
    // capture nothing.
    std::string_view name = {};
    /// The value's placeholder in --help; empty: the option takes no value.
    std::string_view value = {};
    /// --help's description, one entry a line; empty: the row above describes this option too.
    std::vector<std::string> help = {};
    /// Applies the option (with its value, empty for a flag); false when the value is refused.
    bool (*apply)(Options&, std::string_view value) = nullptr;
    /// After "bad value for NAME: 'VALUE'" when refused: what the option wants.
    std::string_view want = {};
    /// The refusal when no value follows, after the name; empty: read as an empty value.
    std::string_view missing = "needs a value";
    /// An empty value counts as a missing one (names of files and folders).
    bool emptyIsMissing = false;
    /// Another name of the option.
    std::string_view alias = {};
};

/// Every option in --help's order. A new option is one row here.
const std::vector<Option>& Table() {
    // Built at the first call and kept until the program ends, so the pointers `Find` returns stay
    // valid. The descriptions are strings rather than views because one of them, for
    // --sensitivity, is put together at run time.
    static const std::vector<Option> table = {
        {.name = "--headless",
         .help = {"no window; run as fast as possible"},
         .apply = [](Options& o, std::string_view) { return On(o.headless); }},
        {.name = "--frames",
         .value = "N",
         .help = {"stop after N frames of 1/60 s"},
         .apply = [](Options& o, std::string_view v) { return InRange(v, 0L, kAnyLong, o.frames); }},
        {.name = "--hash-every",
         .value = "N",
         .help = {"headless: print \"frame hash\" to stderr every N frames, to find",
                  "the first frame where two builds' runs differ"},
         .apply = [](Options& o, std::string_view v) { return InRange(v, 1L, kAnyLong, o.hashEvery); }},
        {.name = "--data-dir",
         .value = "DIR",
         .help = {"folder for the save file, preferences and analytics",
                  "(default $XDG_DATA_HOME/tablefoot or ~/.local/share/tablefoot)"},
         .apply = [](Options& o, std::string_view v) { return Keep(v, o.dataDir); },
         .emptyIsMissing = true},
        {.name = "--assets",
         .value = "DIR",
         .help = {"folder of the game's content (default: the installed assets/)"},
         .apply = [](Options& o, std::string_view v) { return Keep(v, o.assetsDir); },
         .emptyIsMissing = true},
        {.name = "--seed",
         .value = "N",
         .help = {"seed of the game's random generator (default 0)"},
         .apply = [](Options& o, std::string_view v) { return ParseNumber(v, o.seed) && On(o.seedSet); }},
        {.name = "--input",
         .value = "FILE",
         .help = {"play recorded input (JSON lines)"},
         .apply = [](Options& o, std::string_view v) { return Keep(v, o.inputFile); },
         .emptyIsMissing = true},
        {.name = "--record",
         .value = "FILE",
         .help = {"record this run's input as JSON lines"},
         .apply = [](Options& o, std::string_view v) { return Keep(v, o.recordFile); },
         .emptyIsMissing = true},
        {.name = "--events",
         .value = "FILE",
         .help = {"write analytics reports, log lines and warnings as JSON lines"},
         .apply = [](Options& o, std::string_view v) { return Keep(v, o.eventsFile); },
         .emptyIsMissing = true},
        {.name = "--width",
         .value = "W",
         .help = {"screen size in pixels (default 540x960)"},
         .apply =
             [](Options& o, std::string_view v) {
                 // The flag records that the width was given, which the number alone can't tell
                 // when someone types the default.
                 return InRange(v, kMinSide, kMaxSide, o.width) && On(o.widthSet);
             }},
        {.name = "--height",
         .value = "H",
         .apply =
             [](Options& o, std::string_view v) {
                 // This row has no `help`, so `HelpText` prints it together with the row above. It
                 // has to stay right behind --width, or it would appear under another option's
                 // description.
                 return InRange(v, kMinSide, kMaxSide, o.height) && On(o.heightSet);
             }},
        {.name = "--dpi",
         .value = "D",
         .help = {"screen density in dots per inch (default: the display's, or 96)"},
         .apply =
             [](Options& o, std::string_view v) {
                 // Parsed here rather than by `InRange` because both bounds are excluded: 0 and
                 // 10000 are refused. `o.dpi` is written only once the value has passed.
                 float d = 0;
                 if (!ParseNumber(v, d) || !(d > 0 && d < 10000)) return false;
                 o.dpi = d;
                 return true;
             }},
        {.name = "--render-scale",
         .value = "S",
         .help = {"draw the table at S (0.4 to 1) of the pixels each way, the",
                  "buttons and text at full resolution (default: 1; in a browser",
                  "chosen by the frame rate)"},
         .apply = [](Options& o, std::string_view v) { return InRange(v, 0.4, 1.0, o.renderScale); }},
        {.name = "--safe-area",
         .value = "T,R,B,L",
         .help = {"pixels at the top, right, bottom and left edges that a notch",
                  "or a home bar covers: the controls stay inside (default 0,0,0,0;",
                  "in a browser the page's own)"},
         .apply = [](Options& o, std::string_view v) { return ParseInsets(v, o.safeArea); },
         .want = "pixels TOP,RIGHT,BOTTOM,LEFT, e.g. 59,0,34,0",
         .missing = {}},
        {.name = "--reduced-motion",
         .help = {"cuts instead of camera sweeps and no confetti, as a device's",
                  "reduced-motion setting asks (in a browser the page's own)"},
         .apply = [](Options& o, std::string_view) { return On(o.reducedMotion); }},
        {.name = "--screenshot",
         .value = "F:FILE",
         .help = {"save frame F as a PNG (repeatable; not with --headless:",
                  "SDL_VIDEODRIVER=offscreen renders without a display)"},
         .apply = [](Options& o, std::string_view v) { return ParseScreenshot(v, o.screenshots); },
         .want = "FRAME:FILE",
         .missing = "needs FRAME:FILE"},
        {.name = "--fps",
         .help = {"when the window closes, print the frame rate and frame times",
                  "(and \"first frame presented\" right after the first swap)"},
         .apply = [](Options& o, std::string_view) { return On(o.fps); }},
        {.name = "--autoplay",
         .help = {"the built-in player plays by itself (also in the window)"},
         .apply = [](Options& o, std::string_view) { return On(o.autoplay); }},
        {.name = "--player",
         .value = "bot|human",
         .help = {"with --autoplay, --attempt, --validate-levels or",
                  "--validate-daily: who plays, the built-in player (bot, the",
                  "default) or the human-like one, which presses late, aims once",
                  "through the gap it sees with a finger's error and holds 0.3-0.8 s"},
         .apply =
             [](Options& o, std::string_view v) {
                 // Both names are checked before anything is stored. `playerSet` is turned on for
                 // "bot" as well, so that `CheckCombinations` can refuse --player where nothing
                 // plays by itself, even when it names the default.
                 if (v != "bot" && v != "human") return false;
                 o.player = v == "human" ? PlayerKind::Human : PlayerKind::Bot;
                 return On(o.playerSet);
             },
         .want = "bot or human",
         .missing = {}},
        {.name = "--sensitivity",
         .value = "D",
         .help = {"with --player human: its aim in degrees per inch of finger",
                  "travel (default " + DefaultSensitivityText() +
                      ", the game's own; the settings offer 80, 120 and 180)"},
         .apply =
             [](Options& o, std::string_view v) {
                 // The bounds are floats, so fractions such as 92.5 are accepted, and 10 and 1000
                 // themselves are too. Whether the human-like player was chosen can't be judged
                 // here, as --player may come later on the line.
                 return InRange(v, 10.0f, 1000.0f, o.sensitivity) && On(o.sensitivitySet);
             },
         .want = "degrees per inch, 10 to 1000",
         .missing = {}},
        {.name = "--level",
         .value = "N",
         .help = {"start at level index N: writes that progress into the data",
                  "folder, which must not hold a save file yet"},
         .apply = [](Options& o, std::string_view v) { return InRange(v, 0, MAX_LEVEL_INDEX, o.level); }},
        {.name = "--kick-power-level",
         .value = "K",
         .help = {"with --level or --validate-levels: that progress has kick-power",
                  "level K (0 is the first)"},
         .apply = [](Options& o, std::string_view v) { return InRange(v, 0, kAnyInt, o.kickPowerLevel); }},
        {.name = "--attempt",
         .help = {"with --headless --level: play one attempt of the level with the",
                  "built-in player and print its result line (the validator's runs)"},
         .apply = [](Options& o, std::string_view) { return On(o.attempt) && On(o.autoplay); }},
        {.name = "--games",
         .value = "M",
         .help = {"with --attempt and --data-dir DIR: play M attempts one after",
                  "another, each a fresh game as its own run would be, with seeds",
                  "N, N+1, ... of --seed N and data folders DIR/1 ... DIR/M; a",
                  "result line each"},
         .apply = [](Options& o, std::string_view v) { return InRange(v, 1, kAnyInt, o.games); }},
        {.name = "--validate-levels",
         .help = {"play every authored level and some generated ones with the",
                  "built-in player, in parallel processes; write OUT/levels.csv and",
                  "the plot OUT/difficulty.svg (needs gnuplot), with --player human",
                  "OUT/levels_human.csv and OUT/difficulty_human.svg (beside the",
                  "built-in player's curve when OUT/levels.csv exists); exit 1 when",
                  "an authored level is never won or a game soft-locks"},
         .apply = [](Options& o, std::string_view) { return On(o.validateLevels); }},
        {.name = "--runs",
         .value = "K",
         .help = {"games per level for --validate-levels (default 20)"},
         .apply = [](Options& o, std::string_view v) { return InRange(v, 1, kAnyInt, o.runs); }},
        {.name = "--jobs",
         .value = "J",
         .help = {"games at once for --validate-levels (default: one per core)"},
         .apply = [](Options& o, std::string_view v) { return InRange(v, 1, kAnyInt, o.jobs); }},
        {.name = "--levels",
         .value = "LIST",
         .help = {"level indexes for --validate-levels, e.g. 0,3,40-44 (default: all",
                  "authored levels and generated ones at five progress values)"},
         .apply = [](Options& o, std::string_view v) { return ParseLevelList(v, o.levels); },
         .want = "e.g. 0,3,40-44",
         .missing = {}},
        {.name = "--out",
         .value = "DIR",
         .help = {"folder for the validator's table and plot (default docs)"},
         .apply = [](Options& o, std::string_view v) { return Keep(v, o.outDir); },
         .emptyIsMissing = true},
        {.name = "--date",
         .value = "YYYY-MM-DD",
         .help = {"today's date in UTC for the daily level and its record (default:", "the system clock's)"},
         .apply = [](Options& o,
                     std::string_view v) { return static_cast<bool>(o.date = platform::Calendar::Parse(v)); },
         .want = "a day from 1970 on as YYYY-MM-DD"},
        {.name = "--daily",
         .help = {"start in the day's daily level"},
         .apply = [](Options& o, std::string_view) { return On(o.daily); }},
        {.name = "--daily-seed",
         .value = "S",
         .help = {"start in the daily level dressed from seed S, kept out of the",
                  "daily record (with --attempt: the validator's games)"},
         .apply = [](Options& o, std::string_view v) { return InRange(v, 0, kAnyInt, o.dailySeed); }},
        {.name = "--validate-daily",
         .help = {"play the daily levels of --days days from --date --runs times",
                  "each, write OUT/daily.csv, print the win rate and exit 1 when",
                  "it is outside 35-65 %"},
         .apply = [](Options& o, std::string_view) { return On(o.validateDaily); }},
        {.name = "--candidates",
         .value = "N",
         .help = {"with --validate-daily: measure the dressings of seeds 1 to N for",
                  "the table instead and write OUT/daily_levels.json (the game's",
                  "is assets/daily_levels.json)"},
         .apply = [](Options& o, std::string_view v) { return InRange(v, 1, 100000, o.candidates); }},
        {.name = "--days",
         .value = "N",
         .help = {"days from --date for --validate-daily (default 30) or", "--print-daily (default 1)"},
         .apply = [](Options& o,
                     std::string_view v) { return InRange(v, 1, 100000, o.days) && On(o.daysSet); }},
        {.name = "--print-daily",
         .help = {"print the daily level of each of --days days from --date, one",
                  "JSON line a day, and stop"},
         .apply = [](Options& o, std::string_view) { return On(o.printDaily); }},
        {.name = "--export-progress",
         .help = {"print the progress of the data folder as a code to paste into",
                  "another tablefoot (desktop or browser), then stop"},
         .apply = [](Options& o, std::string_view) { return On(o.exportProgress); }},
        {.name = "--import-progress",
         .value = "CODE",
         .help = {"replace the data folder's progress with the one CODE carries,",
                  "then stop; a damaged or foreign code changes nothing (exit 2)"},
         .apply =
             [](Options& o, std::string_view v) {
                 // Any text is accepted, even an empty one: that the field is set marks the option
                 // as given, and the code itself is not checked during parsing.
                 o.importProgress = std::string(v);
                 return true;
             },
         .missing = "needs CODE"},
        {.name = "--share-last",
         .value = "FILE",
         .help = {"when the run ends, write the replay link of its last won attempt",
                  "to FILE (exit 1 when the run won nothing)"},
         .apply = [](Options& o, std::string_view v) { return Keep(v, o.shareLastFile); },
         .missing = "needs FILE",
         .emptyIsMissing = true},
        {.name = "--watch",
         .value = "LINK",
         .help = {"play the attempt a replay link holds, in a data folder of its",
                  "own (the player's files are neither read nor written);",
                  "headless, print the attempt's result line"},
         .apply =
             [](Options& o, std::string_view v) {
                 // The link is not checked during parsing either. `main` hands it to
                 // `PrepareWatch`, so a link that can't play may still lead to the normal game,
                 // where a refusal here would end the program.
                 o.watch = std::string(v);
                 return true;
             },
         .missing = "needs LINK"},
        {.name = "--watch-only",
         .help = {"with --watch: a link that cannot play ends the run (exit 2)",
                  "instead of starting the normal game"},
         .apply = [](Options& o, std::string_view) { return On(o.watchOnly); }},
        {.name = "--help",
         .help = {"show this text"},
         .apply = [](Options& o, std::string_view) { return On(o.help); },
         .alias = "-h"},
        {.name = "--version",
         .help = {"show the version"},
         .apply = [](Options& o, std::string_view) { return On(o.version); }},
    };
    return table;
}

// Null when no row matches. The whole argument must equal a name or an alias, so shortened names
// and the form --seed=5 are unknown options.
const Option* Find(std::string_view arg) {
    // The test for an empty alias matters: without it an empty argument would equal the alias of
    // the first row that has none and be taken for --headless.
    for (const Option& option : Table())
        if (arg == option.name || (!option.alias.empty() && arg == option.alias)) return &option;
    return nullptr;
}

/// The refusal of an option that goes only with others, or of two that exclude each other.
std::string CheckCombinations(const Options& o) {
    // The first conflict found is the one reported, and an empty string means the options go
    // together. This expects the complete command line, because half of a pair may still follow
    // while the arguments are being read.
    if (o.exportProgress && o.importProgress) return "--export-progress and --import-progress: choose one";
    // --attempt needs no test of its own, because its row turns on `autoplay` too; the message
    // names both.
    if (o.watch && (o.autoplay || o.level || o.validateLevels || !o.inputFile.empty() || o.exportProgress ||
                    o.importProgress || !o.dataDir.empty() || o.daily || o.dailySeed))
        return "--watch plays a link by itself, in a folder of its own: leave out --autoplay, --attempt, "
               "--level, --input, --data-dir, the daily and the progress options";
    if (o.watchOnly && !o.watch) return "--watch-only needs --watch LINK";
    if (o.attempt && !o.level && !o.dailySeed) return "--attempt needs --level N or --daily-seed S";
    if ((o.daily || o.dailySeed) && o.level) return "--level and a daily level: choose one";
    if (o.daily && o.dailySeed) return "--daily and --daily-seed: choose one";
    if (o.candidates && !o.validateDaily) return "--candidates needs --validate-daily";
    // `days` holds a number whether or not --days was given, so only `daysSet` can tell that it
    // was.
    if (o.daysSet && !o.validateDaily && !o.printDaily)
        return "--days needs --validate-daily or --print-daily";
    if (o.games && !o.attempt) return "--games needs --attempt";
    // `RunAttempt` puts game i into the folder i + 1 below the data folder. With no data folder
    // named, those paths would be plain "1", "2" and so on in the current directory.
    if (o.games && o.dataDir.empty()) return "--games needs --data-dir DIR for the games' folders";
    // Tests the number and not whether the option was given, so --kick-power-level 0, the first
    // level, passes on its own.
    if (o.kickPowerLevel && !o.level && !o.validateLevels)
        return "--kick-power-level needs --level N or --validate-levels";
    // `main` starts an attempt before it looks at `headless`, so this line is what makes the user
    // ask for a run without a window explicitly.
    if (o.attempt && !o.headless) return "--attempt runs headless: add --headless";
    // --attempt satisfies this through `autoplay`, which it turns on.
    if (o.playerSet && !o.autoplay && !o.validateLevels && !o.validateDaily)
        return "--player needs --autoplay, --attempt, --validate-levels or --validate-daily";
    // Looks at the player finally chosen, so --sensitivity is refused with --player bot as well as
    // with no --player at all.
    if (o.sensitivitySet && o.player != PlayerKind::Human) return "--sensitivity needs --player human";
    return {};
}

/// Where --help's descriptions start, after the two-space indent.
constexpr size_t kHelpColumn = 23;

}  // namespace

// For arguments repeated in a message. The quote and the backslash are escaped as well, so the
// closing quote is unmistakable: it's becomes 'it\'s'.
std::string Quoted(std::string_view text) {
    return "'" + Escaped(text, true) + "'";
}

// For whole sentences, which keep their quotes and backslashes; only control characters change, so
// a line break inside an error text can't split the message printed to stderr.
std::string OneLine(std::string_view text) {
    return Escaped(text, false);
}

std::string HelpText() {
    std::string out =
        "usage: tablefoot [options]\n"
        "\n"
        "Plays tablefoot in a window, or headless for tests, replays and bots.\n"
        "\n";
    const std::vector<Option>& table = Table();
    // A row without a description is skipped because the row before it has already printed its
    // name. The first row of the table therefore needs a description, or its name would appear
    // nowhere.
    for (size_t i = 0; i < table.size(); ++i) {
        if (table[i].help.empty()) continue;
        std::string usage;
        // Options without a description of their own share this one.
        for (size_t j = i; j < table.size() && (j == i || table[j].help.empty()); ++j) {
            // Collects the names that share one description: --width and --height become "--width
            // W, --height H". The inner loop stops at the next row that has a description.
            if (j > i) usage += ", ";
            usage += table[j].name;
            if (!table[j].value.empty()) usage += " " + std::string(table[j].value);
        }
        // Pads to the help column but leaves at least one space. "--import-progress CODE" has 22
        // characters and just fits, 22 + 1 being 23; a longer usage would push its first
        // description line out of the column.
        usage.resize(std::max(usage.size() + 1, kHelpColumn), ' ');
        for (const std::string& line : table[i].help) {
            out += "  " + usage + line + "\n";
            // Only the first line carries the names; the following ones get blanks of the same
            // width.
            usage.assign(kHelpColumn, ' ');
        }
    }
    return out;
}

// Starts behind the program's name and stops at the first error, so `error` holds a single
// message. The options read up to then stay in `options`, and the caller has to look at `error`
// before using them, as `main` does even before it answers --help. An option given twice keeps its
// last value, except --screenshot, which collects them.
ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    for (int i = 1; i < argc && result.error.empty(); ++i) {
        const std::string_view arg = argv[i];
        const Option* option = Find(arg);
        if (!option) {
            result.error = "unknown option: " + Quoted(arg) + " (see --help)";
            break;
        }
        std::string_view value = {};
        if (!option->value.empty()) {
            // `argv[i + 1]` is read only when it exists, since the first half of the test decides
            // otherwise. An empty text counts as missing just for rows with `emptyIsMissing`:
            // --data-dir "" is reported as needing a value.
            const bool missing = i + 1 >= argc || (option->emptyIsMissing && !*argv[i + 1]);
            // A row with an empty `missing` goes on with an empty value, which its parser refuses.
            // A final --levels thus gives "bad value for --levels: ''" followed by the example of
            // what it wants.
            if (missing && !option->missing.empty()) {
                result.error = std::string(option->name) + " " + std::string(option->missing);
                break;
            }
            // Steps over the value so that the loop doesn't read it as an option. The next
            // argument is taken whatever it looks like: in "--seed --headless" the seed gets
            // "--headless" and is refused as no number.
            if (i + 1 < argc) value = argv[++i];
        }
        if (!option->apply(result.options, value)) {
            result.error = "bad value for " + std::string(option->name) + ": " + Quoted(value);
            if (!option->want.empty()) result.error += " (want " + std::string(option->want) + ")";
        }
    }
    // Runs after the loop, so the order of the arguments is free: "--sensitivity 120 --player
    // human" is as good as the reverse. An earlier error is kept and not replaced by a conflict.
    if (result.error.empty()) result.error = CheckCombinations(result.options);
    // --print-daily has its own default of one day. It waits for the end of the line too, so an
    // explicit --days 7 wins whether it stands before or after --print-daily.
    if (result.options.printDaily && !result.options.daysSet) result.options.days = 1;
    return result;
}
