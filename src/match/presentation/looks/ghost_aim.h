// A faint, fixed row of aim markers from the ball through the gap the level's hint points at.
// It shows while the hint wants to (the ball waits at its rod) and stays while the finger aims,
// so the player can lay the real markers over it; it goes with the kick or the card's ×.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"

class TutorHint;
namespace platform {
class SceneNode;
}  // namespace platform

class GhostAim : public platform::Component {
public:
    /// One marker, as the aim row draws it; the row's length, spacing and scale.
    const platform::Template* pointerPrefab = nullptr;
    float distance = 0;
    float gaps = 0;
    float scale = 0;
    /// The markers' colour: faint beside the real row.
    platform::Vec4 color{1, 0.95f, 0.6f, 0.55f};
    /// Its hint: the row shows only while that is wanted (found in the scene when not set).
    platform::Ref<TutorHint> hint;

    /// The row is on screen.
    bool Shown() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::SceneNode* row_ = nullptr;
    std::vector<platform::SceneNode*> markers_;
};
