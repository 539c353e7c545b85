// Bounds the frames the GPU may lag behind: after each present a fence goes into the command
// stream, and before drawing a new frame the loop waits for the one of `kFramesInFlight` frames
// ago. Without it a driver that never blocks on swap (offscreen EGL, llvmpipe) queues frames
// without end: seconds of latency and gigabytes of queued commands.
#pragma once

#include <array>

namespace platform {

class FrameFence {
public:
    static constexpr int kFramesInFlight = 2;

    FrameFence() = default;
    ~FrameFence();
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;

    /// Call after presenting a frame: marks its end in the command stream.
    void FramePresented();
    /// Call before drawing a frame: waits until at most kFramesInFlight - 1 frames are queued.
    void WaitForRoom();

private:
    std::array<void*, kFramesInFlight> fences_{};  // GLsync, kept opaque so GL stays out of the header
    int next_ = 0;
};

}  // namespace platform
