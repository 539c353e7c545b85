/*
 * Plays the attempt of a replay link in a temporary data folder and judges whether it ended as
 * recorded. PrepareWatch comes first: it turns the link into options that carry the folder and the
 * decoded link, which RunWatchHeadless reads without a null test. EndWatch then deletes the
 * folder.
 */
#include "app/watch_command.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/game_session.h"
#include "app/recording.h"
#include "autoplay/attempt.h"
#include "flow/share/last_win.h"
#include "foundation/utils/version.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"

namespace fs = std::filesystem;

namespace {

/// Frames a watch runs past the recorded goal before it is called a replay gone wrong.
constexpr long kGrace = 120;

}  // namespace

// options.watch must hold a value. The link is decoded and checked before the folder is made, so a
// refused link leaves none behind.
platform::Expected<Options> PrepareWatch(const Options& options) {
    using Result = platform::Expected<Options>;
    auto decoded = DecodeAttemptLink(*options.watch);
    if (!decoded) return Result::Failure(decoded.Error());
    const AttemptLink& link = *decoded;
    if (const std::string why = WhyNotPlayable(link, GameVersion(), AssetsDigest(AssetsFolder(options)));
        !why.empty())
        return Result::Failure(why);
    Options watch = options;
    std::error_code ec;
    // mkdtemp writes the unique name over the XXXXXX in place, so afterwards the string holds the
    // real folder.
    std::string folder = (fs::temp_directory_path(ec) / "tablefoot-watch-XXXXXX").string();
    if (ec || !::mkdtemp(folder.data()))
        return Result::Failure("cannot make a folder to watch the replay in");
    watch.dataDir = folder;
    // The link's values replace whatever the command line gave for these; the other options carry
    // over with the copy.
    watch.level = link.lastUnlockedLevel;
    watch.kickPowerLevel = link.kickPowerLevel;
    watch.seed = link.seed;
    watch.width = link.width;
    watch.height = link.height;
    watch.dpi = link.dpi;
    watch.watchLink = std::make_shared<const AttemptLink>(link);
    return watch;
}

// The watchLink test matters: in ordinary options dataDir can be the player's own folder, which
// must not be deleted.
void EndWatch(const Options& watch) {
    if (!watch.watchLink || watch.dataDir.empty()) return;
    std::error_code ec;
    fs::remove_all(watch.dataDir, ec);
}

// For a link of 600 frames this is true up to frame 601 and false from 602.
bool StillReplaying(const Options& watch, long frames) {
    return watch.watchLink && frames <= watch.watchLink->frames + 1;
}

int RunWatchHeadless(const Options& watch) {
    int code = 1;
    {
        // The session lives in this block only, so it is gone before EndWatch removes its folder.
        SessionError error;
        auto session = GameSession::Start(watch, error);
        if (!session) {
            std::fprintf(stderr, "tablefoot: %s\n", error.message.c_str());
            EndWatch(watch);
            return error.exitCode;
        }
        autoplay::AttemptWatch attempt;
        const platform::Scene& scene = session->GetScene();
        // A link of 600 frames stops at frame 721 at the latest: 600 + 1 + 120.
        const long last = watch.watchLink->frames + 1 + kGrace;
        while (!attempt.Over() && session->Frames() < last) {
            session->Tick();
            if (watch.hashEvery)
                std::fprintf(stderr,
                             "%ld %s %08x\n",
                             session->Frames(),
                             session->StateHash().c_str(),
                             session->MatchCheck());
            attempt.AfterTick(scene.GetClock().Now(), Table::Instance);
        }
        // The reset control's presses are the player's resets, as the attempt counted them.
        for (const platform::ScriptEvent& e : watch.watchLink->events)
            if (e.kind == platform::ScriptEvent::Kind::Press && e.press.ends_with("/reset"))
                ++attempt.Result().resets;
        std::printf("%s\n", attempt.Result().ToJson().c_str());
        if (attempt.Result().end != autoplay::AttemptResult::End::Won)
            std::fprintf(stderr, "tablefoot: the replay did not end in its goal\n");
        else if (session->LastGoalCheck() != watch.watchLink->goalCheck)
            std::fprintf(stderr,
                         "tablefoot: the replay reached its goal in another state than the attempt did\n");
        else
            code = 0;
        // A link that cannot be written makes even a matching replay exit with 1.
        if (!watch.shareLastFile.empty() && WriteShareLast(watch) != 0) code = 1;
    }
    EndWatch(watch);
    return code;
}

int WriteShareLast(const Options& options) {
    if (options.shareLastFile.empty()) return 0;
    const std::string link = ShareLinkOfLastWin();
    if (link.empty()) {
        std::fprintf(stderr,
                     "tablefoot: --share-last: this run won no level, so there is no link to write\n");
        return 1;
    }
    if (const platform::IoStatus st = platform::Storage::AtomicReplace(options.shareLastFile, link + "\n");
        !st) {
        std::fprintf(
            stderr, "tablefoot: cannot write %s: %s\n", options.shareLastFile.c_str(), st.error.c_str());
        return 1;
    }
    return 0;
}
