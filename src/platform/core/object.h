// Base of everything the scene owns: a name and a life token that Ref<T> watches.
#pragma once

#include <memory>
#include <string>

namespace platform {

/// Shared flag that outlives its object, so weak references can tell it is gone.
struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<ObjectLife>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    /// False once the object was destroyed (even while its memory still exists).
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return life_; }

private:
    friend class Scene;
    void MarkDestroyed() { life_->alive = false; }

    std::shared_ptr<ObjectLife> life_;
};

}  // namespace platform
