// tablefoot: command line and main loop.
#include <cstdio>
#include <filesystem>
#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include "app/daily_validator.h"
#include "app/game_session.h"
#include "app/level_validator.h"
#include "app/options.h"
#include "app/preflight.h"
#include "app/progress_command.h"
#include "app/watch_command.h"
#include "autoplay/attempt.h"
#include "autoplay/auto_player.h"
#include "config/asset_parse_cache.h"
#include "foundation/utils/version.h"
#include "match/table/table.h"
#include "platform/core/calendar.h"
#include "platform/core/scene.h"
#ifdef TABLEFOOT_HAS_RENDER
#include "app/window/windowed_run.h"
#endif

namespace {

int RunHeadless(const Options& options) {
    if (!options.screenshots.empty()) {
        std::fprintf(stderr,
                     "tablefoot: --screenshot draws frames, which a headless run does not; without a display "
                     "use SDL_VIDEODRIVER=offscreen and leave out --headless\n");
        return 2;
    }
    SessionError error;
    auto session = GameSession::Start(options, error);
    if (!session) {
        std::fprintf(stderr, "tablefoot: %s\n", error.message.c_str());
        return error.exitCode;
    }
    const auto tick = [&] {
        session->Tick();
        if (options.hashEvery > 0 && session->Frames() % options.hashEvery == 0)
            std::fprintf(stderr, "%ld %s\n", session->Frames(), session->StateHash().c_str());
    };
    if (options.frames) {
        while (session->Frames() < *options.frames) tick();
    } else {
        while (!session->NaturalEnd()) tick();
    }
    std::printf("%s\n", session->Summary().c_str());
    const int code = session->Finish();
    return WriteShareLast(options) != 0 ? 1 : code;
}

/// One attempt at --level with the built-in player, or --games of them one after another;
/// prints each attempt's result line as it ends.
int RunAttempt(const Options& options) {
    const int games = options.games.value_or(1);
    AssetParseCache parsed;  // the same files each game: parsed once for the batch
    for (int i = 0; i < games; ++i) {
        // Each game from its own session, seed and data folder: nothing of the one before is
        // left but what the process holds for every game alike.
        Options game = options;
        game.seed = options.seed + static_cast<uint64_t>(i);
        if (options.games)
            game.dataDir = (std::filesystem::path(options.dataDir) / std::to_string(i + 1)).string();
        SessionError error;
        auto session = GameSession::Start(game, error, &parsed);
        if (!session) {
            std::fprintf(stderr, "tablefoot: %s\n", error.message.c_str());
            return error.exitCode;
        }
        autoplay::AttemptWatch watch;
        const platform::Scene& scene = session->GetScene();
        while (!watch.Over() && (!options.frames || session->Frames() < *options.frames)) {
            session->Tick();
            watch.AfterTick(scene.GetClock().Now(), Table::Instance);
        }
        if (const autoplay::Player* player = session->SelfPlayer()) watch.Result().resets = player->Resets();
        // Flushed: should a later game crash, the validator still has the ones before it.
        std::printf("%s\n", watch.Result().ToJson().c_str());
        std::fflush(stdout);
    }
    return WriteShareLast(options);
}

#ifndef __EMSCRIPTEN__
bool MakeValidatorSetup(const Options& options, autoplay::ValidatorSetup& setup);

/// The validator runs this very executable once per game.
int RunValidator(const Options& options) {
    autoplay::ValidatorSetup setup;
    if (!MakeValidatorSetup(options, setup)) return 2;
    if (!options.validateDaily) return autoplay::ValidateLevels(setup);
    if (options.candidates) return autoplay::MeasureDailyCandidates(setup, *options.candidates);
    return autoplay::CheckDailyDays(setup, options.date.value_or(platform::Calendar::Today()), options.days);
}

bool MakeValidatorSetup(const Options& options, autoplay::ValidatorSetup& setup) {
    namespace fs = std::filesystem;
    std::error_code ec;
    setup.program = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec) {
        std::fprintf(stderr, "tablefoot: cannot find this executable: %s\n", ec.message().c_str());
        return false;
    }
    // The build puts a windowless copy beside the game: its games start without loading SDL,
    // GL and the fifty libraries they pull in (about 4 ms of CPU per game).
    const fs::path windowless = fs::path(setup.program).parent_path() / "tablefoot-headless";
    if (setup.program != windowless.string() && ::access(windowless.c_str(), X_OK) == 0)
        setup.program = windowless.string();
    setup.assetsDir = fs::absolute(AssetsFolder(options), ec);
    setup.outDir = options.outDir;
    // The build copies the plot script beside the executable; a source tree has it in tools/.
    fs::path script = fs::path(setup.program).parent_path() / "plot_difficulty.gp";
    if (!fs::exists(script, ec)) script = fs::path(TABLEFOOT_SOURCE_TOOLS) / "plot_difficulty.gp";
    if (fs::exists(script, ec))
        setup.plotScript = script;
    else
        std::fprintf(
            stderr, "tablefoot: no plot_difficulty.gp beside %s, so no plot\n", setup.program.c_str());
    setup.runs = options.runs;
    setup.jobs = options.jobs;
    setup.levels = options.levels;
    setup.seed = options.seed;
    setup.kickPowerLevel = options.kickPowerLevel;
    setup.human = options.player == PlayerKind::Human;
    setup.sensitivity = options.sensitivity;
    return true;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    const ParsedOptions parsed = ParseOptions(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tablefoot: %s\n", parsed.error.c_str());
        return 2;
    }
    Options options = parsed.options;
    if (options.help) {
        std::fputs(HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("tablefoot %s\n", GameVersion());
        return 0;
    }
    if (WantsProgressCommand(options)) return RunProgressCommand(options);
    if (const std::string why = Preflight(options); !why.empty()) {
        std::fprintf(stderr, "tablefoot: %s\n", OneLine(why).c_str());
        return 2;
    }
    if (options.printDaily)
        return autoplay::PrintDailyDays(
            AssetsFolder(options), options.date.value_or(platform::Calendar::Today()), options.days);
#ifdef __EMSCRIPTEN__
    if (options.validateLevels || options.validateDaily) {
        std::fprintf(stderr,
                     "tablefoot: --validate-levels runs the game in child processes, which the browser build "
                     "cannot start; run it with the desktop build\n");
        return 2;
    }
#else
    if (options.validateLevels || options.validateDaily) return RunValidator(options);
#endif
    if (options.watch) {
        auto watch = PrepareWatch(options);
        if (!watch) {
            // One sentence, and the normal game in a window: nothing of the player's is touched.
            std::fprintf(stderr, "tablefoot: --watch: %s\n", OneLine(watch.Error()).c_str());
            if (options.headless || options.watchOnly) return 2;
            options.watch.reset();
        } else if (options.headless) {
            return RunWatchHeadless(*watch);
        } else {
            options = *watch;
        }
    }
    if (options.attempt) return RunAttempt(options);
#ifdef TABLEFOOT_HAS_RENDER
    if (!options.headless) return RunWindowed(options);
#else
    if (!options.headless) {
        std::fprintf(stderr, "tablefoot: this build has no window; run with --headless\n");
        return 1;
    }
#endif
    return RunHeadless(options);
}
