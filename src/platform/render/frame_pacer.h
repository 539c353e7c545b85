// Fixed-rate ticks against real time: how many game ticks a presented frame runs, so the game
// keeps its speed at any frame rate and falls behind gracefully when frames are slow.
#pragma once

namespace platform {

class FramePacer {
public:
    explicit FramePacer(double tickSeconds = 1.0 / 60.0, int maxTicksPerFrame = 4);

    /// Ticks due at this moment (seconds on any monotonic clock). The first call gives one tick;
    /// a long stall gives at most maxTicksPerFrame and forgets the rest.
    int Advance(double nowSeconds);

private:
    double tick_;
    int maxTicks_;
    double owed_ = 0;
    double last_ = 0;
    bool started_ = false;
};

}  // namespace platform
