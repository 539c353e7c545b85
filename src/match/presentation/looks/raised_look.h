// Shows at a glance that the ball rolls under a raised opponent: his figure floats higher over
// the rod, see-through, and his floor shadow shrinks and slides off toward the player, a strip
// of bare pitch between the two. Only the drawing changes: the man's triggers, his rod and the
// game's state stay as they are.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_node.h"

class RaisedLook : public platform::Component {
public:
    /// The node the man's meshes hang under; it is lifted.
    platform::Ref<platform::SceneNode> figure;
    /// How far the figure rises above the rod, in world units, once fully raised.
    float lift = 0.045f;
    /// Opacity of a raised figure.
    float alpha = 0.5f;
    /// How far the shadow slides toward the player's goal (world -x), and its scale, once raised.
    float shadowShift = 0.05f;
    float shadowScale = 0.75f;
    /// Seconds for the look to close most of the gap when the rod goes up or down.
    float response = 0.1f;

    /// 0 lowered, 1 fully raised: how far the look has gone.
    float Raise() const { return raise_; }
    /// Whether this man's rod is an opponent's and stands raised.
    bool Raised() const;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void Apply();

    platform::Ref<platform::SceneNode> shadow_;
    platform::Vec3 shadowPosition_{0, 0, 0};
    platform::Vec3 shadowScale_{1, 1, 1};
    platform::Vec3 shadowAway_{0, 0, 0};  // toward the player's goal, in the shadow's parent's axes
    float raise_ = 0;
    float appliedRaise_ = -1;
    platform::Quat appliedTurn_{1, 0, 0, 0};
    bool started_ = false;
};
