// The tweening facility (placeholder until the tween engine lands).
#pragma once

class TweenEngine {
public:
    /// Advances every running tween by one frame.
    void Step(float deltaTime, float unscaledDeltaTime) {
        (void)deltaTime;
        (void)unscaledDeltaTime;
    }
};
