// Fades a man while he stands between the view and the ball, so the ball is never hidden
// behind a figure, and lights him up when he is pointed out (the man who ended a level).
// Each man gets his own copies of his materials at start, so changing one leaves the others
// as they are.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_node.h"
#include "platform/graphics/material.h"

namespace platform {
class MeshRenderer;
}  // namespace platform

class SightFade : public platform::Component {
public:
    /// Opacity while in the way.
    float fadedAlpha = 0.28f;
    /// Seconds for the opacity to close most of the gap.
    float response = 0.06f;
    /// Added round the figure's box, in its own units.
    float margin = 0.012f;
    /// The node the figure's meshes hang under, whose box is tested as it moves and tilts; the
    /// man's own node when unset.
    platform::Ref<platform::SceneNode> figure;

    /// Opacity while not in the way (a raised man is drawn see-through); in the way, the lower
    /// of this and fadedAlpha.
    void SetRestAlpha(float alpha);
    float RestAlpha() const { return restAlpha_; }

    /// True while the man stands in the line of sight (the fade's target).
    bool InTheWay() const { return inTheWay_; }
    float Alpha() const { return alpha_; }
    /// 0 plain, 1 fully lit in the highlight colour.
    void SetHighlight(float strength);
    float Highlight() const { return highlight_; }
    /// Whether the segment from `eye` to `target` (world points) crosses the man's box.
    bool Blocks(platform::Vec3 eye, platform::Vec3 target) const;
    /// Decides the fade from a view and a ball at once, without easing (tests, snaps).
    void Refresh(platform::Vec3 eye, platform::Vec3 target, bool snap = false);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    /// What the last sight test was made from.
    struct Sight {
        platform::Vec3 eye{0, 0, 0}, target{0, 0, 0};
        platform::Mat4 box{1.0f};
        bool known = false;
        bool operator==(const Sight&) const = default;
    };

    /// Blocks with the box node's world matrix already in hand.
    bool Blocks(platform::Vec3 eye, platform::Vec3 target, const platform::Mat4& world) const;
    /// Decides the fade from these inputs and keeps them.
    void Refresh(const Sight& now);
    void ApplyLook();
    /// The node the box lives in.
    const platform::SceneNode& BoxNode() const;
    float Goal() const;

    Sight sight_;
    std::vector<platform::MeshRenderer*> renderers_;
    std::vector<platform::Vec4> baseColor_;
    float highlight_ = 0;
    platform::Vec3 min_{0, 0, 0};
    platform::Vec3 max_{0, 0, 0};
    bool measured_ = false;
    bool inTheWay_ = false;
    float alpha_ = 1;
    float restAlpha_ = 1;
};
