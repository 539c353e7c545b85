// Counts the allocations (through malloc, so Bullet's and the C library's too) of headless
// autoplay runs of the same seed, frame by frame, and splits them into those of level starts
// (the frame that builds a table and the next, whose new components start), of level ends (the
// frame of a win or a loss, with its analytics line, save file and bests, and the next, which
// opens its window) and of all other frames.
//
// Usage: tablefoot_alloc_run [frames...] (default 3600 7200); each run in a process of its own
// (the game's lazily made pools count in every run). Prints one line per run and, for
// every two runs, the allocations per frame the longer one adds in other frames, and with the
// level ends counted. VERBOSE=1 also lists every other frame that allocated.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "foundation/signals/signal.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "support/alloc_counter.h"

/// The frame being ticked, for a debugger's conditional breakpoint on malloc (gdb: break
/// alloc_counter.cpp:90 if tickingFrame == 4248); -1 between ticks.
volatile long tickingFrame = -1;

namespace {

struct RunCount {
    long frames = 0;
    size_t total = 0;        // from the first tick on (the start of the session excluded)
    size_t levelStarts = 0;  // in level-start frames
    size_t levelEnds = 0;    // in frames that won or lost a level
    int starts = 0, ends = 0;
    size_t Other() const { return total - levelStarts - levelEnds; }
};

const Ball* CurrentBall() {
    const Table* table = Table::Instance;
    return table && !table->Balls().empty() ? table->Balls().front() : nullptr;
}

bool Run(long frames, RunCount& out) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "tablefoot_alloc_run";
    std::filesystem::remove_all(data);
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.frames = frames;
    o.seed = 1;
    o.seedSet = true;
    o.dataDir = data.string();
    o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
    SessionError error;
    auto session = GameSession::Start(o, error);
    if (!session) {
        std::fprintf(stderr, "alloc_run: %s\n", error.message.c_str());
        return false;
    }
    const bool verbose = std::getenv("VERBOSE") != nullptr;
    out = RunCount{};
    out.frames = frames;
    int endings = 0;
    platform::Subscription won = Table::EvComplete.Subscribe([&](int) { ++endings; });
    platform::Subscription lost = Table::EvFailed.Subscribe([&](int) { ++endings; });
    const Ball* ball = CurrentBall();
    long lastStart = -10, lastEnd = -10;
    for (long f = 0; f < frames; ++f) {
        const size_t before = alloc_counter::Count();
        tickingFrame = f;
        endings = 0;
        session->Tick();
        tickingFrame = -1;
        const size_t made = alloc_counter::Count() - before;
        const Ball* now = CurrentBall();
        if (now != ball) {
            ball = now;
            lastStart = f;
            ++out.starts;
        }
        out.total += made;
        if (f - lastStart <= 1) {
            out.levelStarts += made;
        } else if (endings > 0 || f - lastEnd == 1) {
            if (endings > 0) {
                lastEnd = f;
                ++out.ends;
            }
            out.levelEnds += made;
        } else if (made > 0 && verbose) {
            std::printf("  frame %ld: %zu\n", f, made);
        }
    }
    session.reset();
    std::filesystem::remove_all(data);
    return true;
}

/// Run in a process of its own, so that no run finds what an earlier one left warm.
bool RunAlone(long frames, RunCount& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        close(fds[0]);
        RunCount r;
        const bool ok = Run(frames, r) && write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    const bool got = read(fds[0], &out, sizeof out) == static_cast<ssize_t>(sizeof out);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<long> lengths;
    for (int i = 1; i < argc; ++i) lengths.push_back(std::strtol(argv[i], nullptr, 10));
    if (lengths.empty()) lengths = {3600, 7200};
    std::vector<RunCount> runs;
    for (long frames : lengths) {
        if (frames <= 0) {
            std::fprintf(stderr, "alloc_run: frame counts must be positive\n");
            return 2;
        }
        RunCount r;
        if (!RunAlone(frames, r)) return 1;
        std::printf(
            "%ld frames: %zu allocations, %zu in %d level starts, %zu in %d level ends, %zu in other "
            "frames\n",
            r.frames,
            r.total,
            r.levelStarts,
            r.starts,
            r.levelEnds,
            r.ends,
            r.Other());
        runs.push_back(r);
    }
    for (size_t i = 1; i < runs.size(); ++i) {
        const RunCount &a = runs[i - 1], &b = runs[i];
        const double frames = static_cast<double>(b.frames - a.frames);
        const double other = static_cast<double>(b.Other()) - static_cast<double>(a.Other());
        const double ends = static_cast<double>(b.levelEnds) - static_cast<double>(a.levelEnds);
        std::printf(
            "%ld -> %ld frames: %.4f allocations per frame in other frames, %.4f with the level ends\n",
            a.frames,
            b.frames,
            other / frames,
            (other + ends) / frames);
    }
    return 0;
}
