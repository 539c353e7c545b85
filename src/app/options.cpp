#include "app/options.h"

#include <charconv>
#include <cstring>
#include <string_view>
#include <type_traits>

#include "flow/player.h"
#include "platform/core/number_text.h"

namespace {

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) return false;
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = platform::numtext::FromChars(text.data(), text.data() + text.size(), out);
    else
        r = std::from_chars(text.data(), text.data() + text.size(), out);
    const auto [end, ec] = r;
    return ec == std::errc() && end == text.data() + text.size();
}

/// "0,3,40-44": indexes and inclusive ranges, each at least 0.
bool ParseLevelList(std::string_view text, std::vector<int>& out) {
    out.clear();
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const size_t dash = item.find('-');
        int a = 0, b = 0;
        if (dash == std::string_view::npos) {
            if (!ParseNumber(item, a) || a < 0) return false;
            b = a;
        } else if (!ParseNumber(item.substr(0, dash), a) || !ParseNumber(item.substr(dash + 1), b) || a < 0 ||
                   b < a || b - a > 100000) {
            return false;
        }
        for (int i = a; i <= b; ++i) out.push_back(i);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        if (text.empty()) return false;
    }
    return !out.empty();
}

/// `text` with control characters escaped, and with the quote and the backslash too when `quoted`.
std::string Escaped(std::string_view text, bool quoted) {
    std::string out;
    for (const char c : text) {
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

std::string DefaultSensitivityText() {
    return std::to_string(static_cast<int>(AimSensitivity::DegreesPerInch(AimSensitivity::kDefault)));
}

}  // namespace

std::string Quoted(std::string_view text) {
    return "'" + Escaped(text, true) + "'";
}

std::string OneLine(std::string_view text) {
    return Escaped(text, false);
}

std::string HelpText() {
    return "usage: tablefoot [options]\n"
           "\n"
           "Plays tablefoot in a window, or headless for tests, replays and bots.\n"
           "\n"
           "  --headless             no window; run as fast as possible\n"
           "  --frames N             stop after N frames of 1/60 s\n"
           "  --hash-every N         headless: print \"frame hash\" to stderr every N frames, to find\n"
           "                         the first frame where two builds' runs differ\n"
           "  --data-dir DIR         folder for the save file, preferences and analytics\n"
           "                         (default $XDG_DATA_HOME/tablefoot or ~/.local/share/tablefoot)\n"
           "  --assets DIR           folder of the game's content (default: the installed assets/)\n"
           "  --seed N               seed of the game's random generator (default 0)\n"
           "  --input FILE           play recorded input (JSON lines)\n"
           "  --record FILE          record this run's input as JSON lines\n"
           "  --events FILE          write analytics reports, log lines and warnings as JSON lines\n"
           "  --width W, --height H  screen size in pixels (default 540x960)\n"
           "  --dpi D                screen density in dots per inch (default: the display's, or 96)\n"
           "  --render-scale S       draw the table at S (0.4 to 1) of the pixels each way, the\n"
           "                         buttons and text at full resolution (default: 1; in a browser\n"
           "                         chosen by the frame rate)\n"
           "  --safe-area T,R,B,L    pixels at the top, right, bottom and left edges that a notch\n"
           "                         or a home bar covers: the controls stay inside (default 0,0,0,0;\n"
           "                         in a browser the page's own)\n"
           "  --reduced-motion       cuts instead of camera sweeps and no confetti, as a device's\n"
           "                         reduced-motion setting asks (in a browser the page's own)\n"
           "  --screenshot F:FILE    save frame F as a PNG (repeatable; not with --headless:\n"
           "                         SDL_VIDEODRIVER=offscreen renders without a display)\n"
           "  --fps                  when the window closes, print the frame rate and frame times\n"
           "                         (and \"first frame presented\" right after the first swap)\n"
           "  --autoplay             the built-in player plays by itself (also in the window)\n"
           "  --player bot|human     with --autoplay, --attempt or --validate-levels: who plays,\n"
           "                         the built-in player (bot, the default) or the human-like one,\n"
           "                         which presses late, aims once through the gap it sees with a\n"
           "                         finger's error and holds 0.3-0.8 s\n"
           "  --sensitivity D        with --player human: its aim in degrees per inch of finger\n"
           "                         travel (default " +
           DefaultSensitivityText() +
           ", the game's own; the settings offer 80, 120 and 180)\n"
           "  --level N              start at level index N: writes that progress into the data\n"
           "                         folder, which must not hold a save file yet\n"
           "  --kick-power-level K   with --level or --validate-levels: that progress has kick-power\n"
           "                         level K (0 is the first)\n"
           "  --attempt              with --headless --level: play one attempt of the level with the\n"
           "                         built-in player and print its result line (the validator's runs)\n"
           "  --games M              with --attempt and --data-dir DIR: play M attempts one after\n"
           "                         another, each a fresh game as its own run would be, with seeds\n"
           "                         N, N+1, ... of --seed N and data folders DIR/1 ... DIR/M; a\n"
           "                         result line each\n"
           "  --validate-levels      play every authored level and some generated ones with the\n"
           "                         built-in player, in parallel processes; write OUT/levels.csv and\n"
           "                         the plot OUT/difficulty.svg (needs gnuplot), with --player human\n"
           "                         OUT/levels_human.csv and OUT/difficulty_human.svg (beside the\n"
           "                         built-in player's curve when OUT/levels.csv exists); exit 1 when\n"
           "                         an authored level is never won or a game soft-locks\n"
           "  --runs K               games per level for --validate-levels (default 20)\n"
           "  --jobs J               games at once for --validate-levels (default: one per core)\n"
           "  --levels LIST          level indexes for --validate-levels, e.g. 0,3,40-44 (default: all\n"
           "                         authored levels and generated ones at five progress values)\n"
           "  --out DIR              folder for the validator's table and plot (default docs)\n"
           "  --export-progress      print the progress of the data folder as a code to paste into\n"
           "                         another tablefoot (desktop or browser), then stop\n"
           "  --import-progress CODE replace the data folder's progress with the one CODE carries,\n"
           "                         then stop; a damaged or foreign code changes nothing (exit 2)\n"
           "  --share-last FILE      when the run ends, write the replay link of its last won attempt\n"
           "                         to FILE (exit 1 when the run won nothing)\n"
           "  --watch LINK           play the attempt a replay link holds, in a data folder of its\n"
           "                         own (the player's files are neither read nor written);\n"
           "                         headless, print the attempt's result line\n"
           "  --watch-only           with --watch: a link that cannot play ends the run (exit 2)\n"
           "                         instead of starting the normal game\n"
           "  --help                 show this text\n"
           "  --version              show the version\n";
}

namespace {

/// Four comma-separated pixel counts, 0 to 4096 each.
bool ParseInsets(std::string_view text, platform::Insets& out) {
    float* edges[4] = {&out.top, &out.right, &out.bottom, &out.left};
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',');
        if ((comma == std::string_view::npos) != (i == 3)) return false;
        const std::string_view part = text.substr(0, comma);
        if (!ParseNumber(part, *edges[i]) || !(*edges[i] >= 0 && *edges[i] <= 4096)) return false;
        if (i < 3) text.remove_prefix(comma + 1);
    }
    return true;
}

}  // namespace

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    ParsedOptions result;
    Options& o = result.options;
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--export-progress") {
            o.exportProgress = true;
        } else if (arg == "--import-progress") {
            if (!value(v)) return fail("--import-progress needs CODE");
            o.importProgress = std::string(v);
        } else if (arg == "--watch") {
            if (!value(v)) return fail("--watch needs LINK");
            o.watch = std::string(v);
        } else if (arg == "--watch-only") {
            o.watchOnly = true;
        } else if (arg == "--share-last") {
            if (!value(v) || v.empty()) return fail("--share-last needs FILE");
            o.shareLastFile = std::string(v);
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--fps") {
            o.fps = true;
        } else if (arg == "--reduced-motion") {
            o.reducedMotion = true;
        } else if (arg == "--safe-area") {
            if (!value(v) || !ParseInsets(v, o.safeArea))
                return fail("bad value for --safe-area: '" + std::string(v) +
                            "' (want pixels TOP,RIGHT,BOTTOM,LEFT, e.g. 59,0,34,0)");
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--attempt") {
            o.attempt = true;
            o.autoplay = true;
        } else if (arg == "--validate-levels") {
            o.validateLevels = true;
        } else if (arg == "--level" || arg == "--runs" || arg == "--jobs" || arg == "--games" ||
                   arg == "--kick-power-level") {
            if (!value(v)) return fail(std::string(arg) + " needs a value");
            int n = 0;
            const bool ok = ParseNumber(v, n) && (arg == "--level" ? n >= 0 && n <= MAX_LEVEL_INDEX
                                                  : arg == "--kick-power-level" ? n >= 0
                                                                                : n >= 1);
            if (!ok) return fail("bad value for " + std::string(arg) + ": " + Quoted(v));
            if (arg == "--level")
                o.level = n;
            else if (arg == "--kick-power-level")
                o.kickPowerLevel = n;
            else if (arg == "--runs")
                o.runs = n;
            else if (arg == "--games")
                o.games = n;
            else
                o.jobs = n;
        } else if (arg == "--player") {
            if (!value(v) || (v != "bot" && v != "human"))
                return fail("bad value for --player: '" + std::string(v) + "' (want bot or human)");
            o.player = v == "human" ? PlayerKind::Human : PlayerKind::Bot;
            o.playerSet = true;
        } else if (arg == "--sensitivity") {
            if (!value(v) || !ParseNumber(v, o.sensitivity) ||
                !(o.sensitivity >= 10 && o.sensitivity <= 1000))
                return fail("bad value for --sensitivity: '" + std::string(v) +
                            "' (want degrees per inch, 10 to 1000)");
            o.sensitivitySet = true;
        } else if (arg == "--levels") {
            if (!value(v) || !ParseLevelList(v, o.levels))
                return fail("bad value for --levels: " + Quoted(v) + " (want e.g. 0,3,40-44)");
        } else if (arg == "--frames" || arg == "--hash-every" || arg == "--seed" || arg == "--width" ||
                   arg == "--height" || arg == "--dpi" || arg == "--render-scale") {
            if (!value(v)) return fail(std::string(arg) + " needs a value");
            bool ok = false;
            if (arg == "--frames") {
                long n = 0;
                ok = ParseNumber(v, n) && n >= 0;
                o.frames = n;
            } else if (arg == "--hash-every") {
                ok = ParseNumber(v, o.hashEvery) && o.hashEvery > 0;
            } else if (arg == "--seed") {
                ok = ParseNumber(v, o.seed);
                o.seedSet = true;
            } else if (arg == "--width") {
                ok = ParseNumber(v, o.width) && o.width >= 64 && o.width <= 16384;
                o.widthSet = true;
            } else if (arg == "--height") {
                ok = ParseNumber(v, o.height) && o.height >= 64 && o.height <= 16384;
                o.heightSet = true;
            } else if (arg == "--render-scale") {
                double k = 0;
                ok = ParseNumber(v, k) && k >= 0.4 && k <= 1;
                o.renderScale = k;
            } else {
                float d = 0;
                ok = ParseNumber(v, d) && d > 0 && d < 10000;
                o.dpi = d;
            }
            if (!ok) return fail("bad value for " + std::string(arg) + ": " + Quoted(v));
        } else if (arg == "--data-dir" || arg == "--assets" || arg == "--input" || arg == "--record" ||
                   arg == "--events" || arg == "--out") {
            if (!value(v) || v.empty()) return fail(std::string(arg) + " needs a value");
            std::string& target = arg == "--data-dir" ? o.dataDir
                                  : arg == "--assets" ? o.assetsDir
                                  : arg == "--input"  ? o.inputFile
                                  : arg == "--record" ? o.recordFile
                                  : arg == "--out"    ? o.outDir
                                                      : o.eventsFile;
            target = v;
        } else if (arg == "--screenshot") {
            if (!value(v)) return fail("--screenshot needs FRAME:FILE");
            const size_t colon = v.find(':');
            long frame = 0;
            if (colon == std::string_view::npos || !ParseNumber(v.substr(0, colon), frame) || frame < 0 ||
                colon + 1 >= v.size())
                return fail("bad value for --screenshot: " + Quoted(v) + " (want FRAME:FILE)");
            o.screenshots.push_back({frame, std::string(v.substr(colon + 1))});
        } else {
            return fail("unknown option: " + Quoted(arg) + " (see --help)");
        }
    }
    if (o.exportProgress && o.importProgress)
        return fail("--export-progress and --import-progress: choose one");
    if (o.watch && (o.autoplay || o.level || o.validateLevels || !o.inputFile.empty() || o.exportProgress ||
                    o.importProgress || !o.dataDir.empty()))
        return fail(
            "--watch plays a link by itself, in a folder of its own: leave out --autoplay, --attempt, "
            "--level, --input, --data-dir and the progress options");
    if (o.watchOnly && !o.watch) return fail("--watch-only needs --watch LINK");
    if (o.attempt && !o.level) return fail("--attempt needs --level N");
    if (o.games && !o.attempt) return fail("--games needs --attempt");
    if (o.games && o.dataDir.empty()) return fail("--games needs --data-dir DIR for the games' folders");
    if (o.kickPowerLevel && !o.level && !o.validateLevels)
        return fail("--kick-power-level needs --level N or --validate-levels");
    if (o.attempt && !o.headless) return fail("--attempt runs headless: add --headless");
    if (o.playerSet && !o.autoplay && !o.validateLevels)
        return fail("--player needs --autoplay, --attempt or --validate-levels");
    if (o.sensitivitySet && o.player != PlayerKind::Human) return fail("--sensitivity needs --player human");
    return result;
}
