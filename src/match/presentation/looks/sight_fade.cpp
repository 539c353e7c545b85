/*
 * Measures the box round the figure's meshes once, in the box node's own space, then on late
 * updates tests the segment from the main camera to the followed object against it. The result and
 * the rest opacity pick a goal that alpha_ eases toward, while the highlight takes effect at once.
 * Both meet in ApplyLook, which works from the colours kept by Start, so Start has to run before a
 * fade or highlight can show. Until vertices have been measured, no line of sight counts as
 * blocked.
 */
#include "match/presentation/looks/sight_fade.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "match/presentation/camera_controller.h"
#include "platform/camera/camera.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"

namespace {

/// Slab test of the segment a..b against the box lo..hi.
bool SegmentMeetsBox(platform::Vec3 a, platform::Vec3 b, platform::Vec3 lo, platform::Vec3 hi) {
    float t0 = 0, t1 = 1;
    for (int i = 0; i < 3; ++i) {
        const float d = b[i] - a[i];
        // Along this axis the segment hardly moves, so dividing by d would blow up; it can only
        // hit if it already lies between the two faces.
        if (std::fabs(d) < 1e-7f) {
            if (a[i] < lo[i] || a[i] > hi[i]) return false;
            continue;
        }
        float near = (lo[i] - a[i]) / d, far = (hi[i] - a[i]) / d;
        if (near > far) std::swap(near, far);
        // t0..t1 is the part of the segment inside the slabs so far. Going from 0 to 10 with faces
        // at 4 and 6 leaves 0.4..0.6; if the next axis allows only 0.7..0.9, t0 passes t1 and the
        // segment misses.
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

const platform::SceneNode& SightFade::BoxNode() const {
    const platform::SceneNode* f = figure.Get();
    return f ? *f : Node();
}

void SightFade::Start() {
    Node().GetComponentsInChildren<platform::MeshRenderer>(renderers_, true);
    const platform::SceneNode& self = BoxNode();
    // Starts inside out so the first vertex sets both corners. With no vertices min_ stays above
    // max_, which is how measured_ ends up false.
    min_ = platform::Vec3(1e9f);
    max_ = platform::Vec3(-1e9f);
    // The same sums as TransformPoint then InverseTransformPoint, with the matrices read once.
    const platform::Mat4 toSelf = glm::inverse(self.LocalToWorldMatrix());
    for (platform::MeshRenderer* r : renderers_) {
        // Own copies: the men share their materials.
        if (r->material) r->material = std::make_shared<platform::Material>(*r->material);
        // Pushed even for a renderer without material or mesh, because ApplyLook pairs baseColor_
        // with renderers_ by index.
        baseColor_.push_back(r->material ? r->material->color : platform::Vec4(1));
        if (!r->mesh) continue;
        const platform::Mat4 toWorld = r->Node().LocalToWorldMatrix();
        for (const platform::Vec3& v : r->mesh->positions) {
            const platform::Vec3 p =
                platform::Vec3(toSelf * platform::Vec4(platform::Vec3(toWorld * platform::Vec4(v, 1)), 1));
            min_ = glm::min(min_, p);
            max_ = glm::max(max_, p);
        }
    }
    measured_ = min_.x <= max_.x;
    if (measured_) {
        min_ -= platform::Vec3(margin);
        max_ += platform::Vec3(margin);
    }
}

bool SightFade::Blocks(platform::Vec3 eye, platform::Vec3 target) const {
    return Blocks(eye, target, BoxNode().LocalToWorldMatrix());
}

bool SightFade::Blocks(platform::Vec3 eye, platform::Vec3 target, const platform::Mat4& world) const {
    if (!measured_) return false;
    // Most men are nowhere near the line of sight: the world box round the figure's box rules
    // them out without the inverse matrix (which their every move makes anew).
    const platform::SceneNode& box = BoxNode();
    const platform::Vec3 half = 0.5f * (max_ - min_);
    const platform::Vec3 centre(world * platform::Vec4(min_ + half, 1));
    platform::Vec3 reach(1e-3f);  // slack for the rounding of the exact test below
    // Column j of the matrix is the box's axis j in world space, so the absolute columns times the
    // half sizes add up to the world box's half size. A box with halves (0.1, 0.5, 0.1) turned 90
    // degrees about z reaches about (0.5, 0.1, 0.1).
    for (int j = 0; j < 3; ++j) reach += glm::abs(platform::Vec3(world[j])) * (half[j] * 1.001f);
    if (!SegmentMeetsBox(eye - centre, target - centre, -reach, reach)) return false;
    // In the node's own space the box stays aligned to the axes however the man tilts, so the same
    // slab test serves.
    const platform::Vec3 a = box.InverseTransformPoint(eye);
    const platform::Vec3 b = box.InverseTransformPoint(target);
    return SegmentMeetsBox(a, b, min_, max_);
}

void SightFade::Refresh(platform::Vec3 eye, platform::Vec3 target, bool snap) {
    Refresh({eye, target, BoxNode().LocalToWorldMatrix(), true});
    // Without snap only the goal changes here, and LateUpdate eases toward it.
    if (snap) {
        alpha_ = Goal();
        ApplyLook();
    }
}

void SightFade::Refresh(const Sight& now) {
    inTheWay_ = Blocks(now.eye, now.target, now.box);
    sight_ = now;
}

float SightFade::Goal() const {
    // The lower value wins so that blocking never makes a man more solid: at rest 0.2 he stays at
    // 0.2, not 0.28.
    return inTheWay_ ? std::min(fadedAlpha, restAlpha_) : restAlpha_;
}

void SightFade::SetRestAlpha(float alpha) {
    restAlpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

void SightFade::LateUpdate() {
    const platform::Camera* camera = platform::Camera::Main(GetScene());
    const CameraController* cameras = CameraController::Instance;
    if (!camera || !cameras || !cameras->objectToFollowM) return;
    // The answer stands while neither the view, the ball nor the man moved.
    const Sight now{camera->Node().Position(),
                    cameras->objectToFollowM->Position(),
                    BoxNode().LocalToWorldMatrix(),
                    true};
    // sight_ starts with known false and now carries true, so the first pass always tests.
    if (!(now == sight_)) Refresh(now);
    const float goal = Goal();
    if (alpha_ == goal) return;
    const float dt = GetScene().GetTime().unscaledDeltaTime;
    // Exponential easing keeps the fade's speed independent of the frame rate. With response 0.06
    // and a 0.06 s frame k is about 0.63, taking alpha from 1 to about 0.54 toward 0.28.
    const float k = response > 0 ? 1 - std::exp(-dt / response) : 1;
    alpha_ += (goal - alpha_) * k;
    // Landing exactly on the goal lets the equality check above end the work on later frames.
    if (std::fabs(alpha_ - goal) < 0.01f) alpha_ = goal;
    ApplyLook();
}

void SightFade::SetHighlight(float strength) {
    strength = std::clamp(strength, 0.0f, 1.0f);
    if (strength == highlight_) return;
    highlight_ = strength;
    ApplyLook();
}

void SightFade::ApplyLook() {
    const platform::Vec3 glow(1.0f, 0.93f, 0.35f);
    for (size_t i = 0; i < renderers_.size(); ++i) {
        platform::Material* m = renderers_[i]->material.get();
        if (!m) continue;
        const platform::Vec4 base = baseColor_[i];
        // A man pointed out is shown whole, even in the line of sight.
        const float alpha = alpha_ + (1 - alpha_) * highlight_;
        // Mixed from the stored base colour, not the current one, so repeated calls do not add up.
        // Alpha 0.28 at highlight 0.5 gives 0.64.
        m->color = platform::Vec4(glm::mix(platform::Vec3(base), glow, highlight_ * 0.8f), base.a * alpha);
    }
}
