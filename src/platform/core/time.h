// Frame time of the fixed-tick loop, and the wall clock built on it.
#pragma once

#include <cstdint>

namespace platform {

/// Frame time, scaled and unscaled, and the global time scale.
class Time {
public:
    /// Unscaled length of one frame (one tick).
    float unscaledDeltaTime = 1.0f / 60.0f;
    /// Multiplier of game time; 0 pauses the game.
    float timeScale = 1.0f;

    float deltaTime() const { return deltaTime_; }
    float time() const { return time_; }
    float unscaledTime() const { return unscaledTime_; }
    int64_t frameCount() const { return frameCount_; }

    /// Starts a frame: scaled dt from the current time scale.
    void BeginFrame() {
        deltaTime_ = unscaledDeltaTime * timeScale;
        time_ += deltaTime_;
        unscaledTime_ += unscaledDeltaTime;
        ++frameCount_;
    }

    /// Starts a paused frame: no game time passes, the frame count and the wall clock go on.
    void BeginPausedFrame() {
        deltaTime_ = 0;
        unscaledTime_ += unscaledDeltaTime;
        ++frameCount_;
    }

private:
    float deltaTime_ = 0;
    float time_ = 0;
    float unscaledTime_ = 0;
    int64_t frameCount_ = 0;
};

/// The game's wall clock: ticks times the unscaled frame time, never the real time.
class Clock {
public:
    explicit Clock(const Time& time) : time_(time) {}
    /// Seconds since start-up.
    double Now() const { return static_cast<double>(time_.frameCount()) * time_.unscaledDeltaTime; }

private:
    const Time& time_;
};

}  // namespace platform
