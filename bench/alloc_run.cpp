// Counts the allocations (through malloc, so Bullet's and the C library's too) of headless
// autoplay runs of the same seed, frame by frame, and splits them into those of level starts
// (the frame that builds a table and the next, whose new components start) and the rest.
//
// Usage: tablefoot_alloc_run [frames...] (default 3600 7200); prints one line per run and, for
// every two runs, the allocations per frame the longer one adds outside level starts.
// VERBOSE=1 also lists every frame outside level starts that allocated.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "platform/core/scene.h"
#include "support/alloc_counter.h"
#include "table/table.h"

namespace {

struct RunCount {
    long frames = 0;
    size_t total = 0;        // from the first tick on (the start of the session excluded)
    size_t levelStarts = 0;  // in level-start frames
    int starts = 0;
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
    out = {frames, 0, 0, 0};
    const Ball* ball = CurrentBall();
    long lastStart = -10;
    for (long f = 0; f < frames; ++f) {
        const size_t before = alloc_counter::Count();
        session->Tick();
        const size_t made = alloc_counter::Count() - before;
        const Ball* now = CurrentBall();
        if (now != ball) {
            ball = now;
            lastStart = f;
            ++out.starts;
        }
        out.total += made;
        if (f - lastStart <= 1)
            out.levelStarts += made;
        else if (made > 0 && verbose)
            std::printf("  frame %ld: %zu\n", f, made);
    }
    session.reset();
    std::filesystem::remove_all(data);
    return true;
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
        if (!Run(frames, r)) return 1;
        std::printf("%ld frames: %zu allocations, %zu in %d level starts, %zu in other frames\n",
                    r.frames,
                    r.total,
                    r.levelStarts,
                    r.starts,
                    r.total - r.levelStarts);
        runs.push_back(r);
    }
    for (size_t i = 1; i < runs.size(); ++i) {
        const RunCount &a = runs[i - 1], &b = runs[i];
        const double other =
            static_cast<double>(b.total - b.levelStarts) - static_cast<double>(a.total - a.levelStarts);
        std::printf("%ld -> %ld frames: %.4f allocations per frame outside level starts\n",
                    a.frames,
                    b.frames,
                    other / static_cast<double>(b.frames - a.frames));
    }
    return 0;
}
