// Swells its node for the length of one animator clip and settles back: a counter's
// bump when its number changes. It owns the node's local scale.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/graphics/animator.h"

namespace platform {

class UIScaleBump : public Component {
public:
    /// The animator whose clip drives the bump; unset: the one on this node.
    Ref<Animator> animator;
    /// Clip that bumps while it plays.
    std::string clip = "update";
    /// Extra scale at the clip's middle: 0.2 swells to 120 %.
    float amount = 0.2f;

    /// Scale factor over the clip's progress 0…1: up and back down along half a sine.
    static float BumpAt(float progress, float amount);

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Vec3 baseScale_{1, 1, 1};
};

}  // namespace platform
