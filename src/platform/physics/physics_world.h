// The physics facility (placeholder until the physics world lands).
#pragma once

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene& scene) : scene_(scene) {}
    /// Takes the fixed steps due for this frame's scaled time.
    void Advance(float scaledDeltaTime) { (void)scaledDeltaTime; }

private:
    [[maybe_unused]] Scene& scene_;
};
