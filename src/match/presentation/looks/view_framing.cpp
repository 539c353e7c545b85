#include "match/presentation/looks/view_framing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/camera/virtual_camera.h"
#include "platform/core/scene.h"

namespace {

using platform::math::kDegToRad;

/// The steepest a view ever looks down, in radians.
constexpr float kSteepest = 85 * kDegToRad;

/// A point of the table's side view: x up the table, y up.
struct Side {
    float x, y;
};

/// Height in the view (0 bottom, 1 top) of `p`, and its depth along the view, for a view from
/// `eye` looking down along (cos, -sin) with tan(half the vertical field of view) `halfTan`.
float ViewHeight(Side eye, float cos, float sin, float halfTan, Side p, float& depth) {
    const float dx = p.x - eye.x, dy = p.y - eye.y;
    depth = dx * cos - dy * sin;
    const float up = dx * sin + dy * cos;
    return depth > 1e-4f ? 0.5f + up / depth / (2 * halfTan) : -1.0f;
}

/// The eye for a view down by `pitch`: on the ray through the goal's top that meets the view
/// at goalAt, as near as it can stand. Along that ray the target climbs in the view and the
/// view widens the further back the eye stands.
/// `fit` holds heights of the whole view; `widthShare` is the share of its width that counts.
/// `cos` and `sin` are those of the pitch; `goalAbove` is the angle the goal stands above the
/// view's middle.
Side EyeFor(Side goal,
            Side near,
            const CameraFit& fit,
            float pitch,
            float cos,
            float sin,
            float goalAbove,
            float halfTan,
            float aspect,
            float widthShare) {
    const float goalBelow = pitch - goalAbove;
    const Side back{-std::cos(goalBelow), std::sin(goalBelow)};
    auto eyeAt = [&](float s) { return Side{goal.x + back.x * s, goal.y + back.y * s}; };
    auto fits = [&](float s) {
        float depth = 0;
        const float height = ViewHeight(eyeAt(s), cos, sin, halfTan, near, depth);
        return depth > 0 && height >= fit.targetAtLeast &&
               2 * depth * halfTan * aspect * widthShare >= fit.width;
    };
    float lo = 0.05f, hi = 20;
    if (fits(lo)) return eyeAt(lo);
    for (int i = 0; i < 40; ++i) {
        const float mid = 0.5f * (lo + hi);
        const bool inside = fits(mid);
        // Bounds a float apart: every step left would find this same mid and change nothing.
        if (mid == (inside ? hi : lo)) break;
        (inside ? hi : lo) = mid;
    }
    return eyeAt(hi);
}

/// The eye and the pitch of the view (into `pitchOut`): steeper a degree at a time while the
/// near wall would hide the target, or while the target stands higher than it need (up to the
/// steepest pitch).
Side SideViewFor(const CameraFit& fit,
                 Side goal,
                 Side near,
                 Side wall,
                 Side sight,
                 float halfTan,
                 float aspect,
                 float widthShare,
                 float& pitchOut) {
    float pitch = fit.pitch * kDegToRad;
    const float steepest = std::max(fit.pitch, fit.steepest) * kDegToRad;
    const float goalAbove = std::atan((fit.goalAt - 0.5f) * 2 * halfTan);
    Side eye{};
    for (;;) {
        const float cos = std::cos(pitch), sin = std::sin(pitch);
        eye = EyeFor(goal, near, fit, pitch, cos, sin, goalAbove, halfTan, aspect, widthShare);
        // Clear of the near wall: the eye stands in front of it, or the sight line passes over it.
        const bool clear = eye.x >= wall.x || sight.x <= wall.x ||
                           (eye.y - sight.y) * (sight.x - wall.x) >= (wall.y - sight.y) * (sight.x - eye.x);
        float depth = 0;
        const bool low =
            pitch >= steepest || ViewHeight(eye, cos, sin, halfTan, near, depth) <= fit.targetAtMost;
        if ((clear && low) || pitch >= kSteepest) break;
        pitch = std::min(pitch + kDegToRad, kSteepest);
    }
    pitchOut = pitch;
    return eye;
}

}  // namespace

ViewFraming::Band ViewFraming::SafeBand(const platform::Screen& screen) {
    const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    if (w <= 0 || h <= 0) return {};
    const platform::Insets& in = screen.safeArea;
    auto share = [](float inset, float side) { return std::clamp(inset / side, 0.0f, 1.0f); };
    Band band{share(in.bottom, h), 1 - share(in.top, h), share(in.left, w), 1 - share(in.right, w)};
    // Insets that leave less than half the screen (or are no numbers) are taken for a fault of
    // the device's report.
    if (!(band.top - band.bottom >= 0.5f) || !(band.right - band.left >= 0.5f)) return {};
    return band;
}

float ViewFraming::LandscapeShare(float aspect) {
    // Square screens and a little either side mix the two framings.
    const float t = std::clamp((aspect - 0.75f) / (1.35f - 0.75f), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

CameraFit ViewFraming::FitFor(float aspect) const {
    const float t = LandscapeShare(aspect);
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return CameraFit{mix(portrait.pitch, landscape.pitch),
                     mix(portrait.goalAt, landscape.goalAt),
                     mix(portrait.targetAtLeast, landscape.targetAtLeast),
                     mix(portrait.width, landscape.width),
                     mix(portrait.targetAtMost, landscape.targetAtMost),
                     mix(portrait.steepest, landscape.steepest)};
}

ViewFraming::Pose ViewFraming::PoseFor(platform::Vec3 target,
                                       float aspect,
                                       float fieldOfView,
                                       Band band) const {
    // The HUD keeps its size and moves in with the insets, so the goal keeps its distance below
    // the safe area's top and the target its height above the safe area's bottom.
    CameraFit fit = FitFor(aspect);
    fit.goalAt = band.top - (1 - fit.goalAt);
    fit.targetAtLeast += band.bottom;
    fit.targetAtMost += band.bottom;
    const float widthShare = band.right - band.left;
    const float halfTan = std::tan(std::clamp(fieldOfView, 1.0f, 170.0f) * 0.5f * kDegToRad);
    const Side goal{goalX, goalTopY};
    const Side near{std::min(target.x, goalX - minGoalDistance), floorY};
    const Side wall{nearWallX, nearWallTopY + 0.005f};
    const Side sight{near.x, floorY + sightLift};
    // The side view depends on the target's distance up the table alone: a ball juggled along a
    // rod, or aimed from it, keeps the last answer.
    const SideKey key{fit.pitch,
                      fit.goalAt,
                      fit.targetAtLeast,
                      fit.width,
                      fit.targetAtMost,
                      fit.steepest,
                      widthShare,
                      halfTan,
                      aspect,
                      goal.x,
                      goal.y,
                      near.x,
                      near.y,
                      wall.x,
                      wall.y,
                      sight.y};
    if (!sideKnown_ || std::memcmp(key.data(), sideKey_.data(), sizeof key) != 0) {
        const Side eye = SideViewFor(fit, goal, near, wall, sight, halfTan, aspect, widthShare, sidePitch_);
        sideEye_ = {eye.x, eye.y};
        sideKey_ = key;
        sideKnown_ = true;
    }
    const Side eye{sideEye_.x, sideEye_.y};
    const float pitch = sidePitch_;

    const float side = target.z - centreZ;
    Pose pose;
    pose.position = platform::Vec3(eye.x, eye.y, centreZ + sideKeep * side);
    // Turn toward the target's side by the share asked for, within maxYaw.
    const float reach = std::max(0.1f, target.x - eye.x);
    const float limit = std::max(0.0f, maxYaw) * kDegToRad;
    const float yaw = std::clamp(std::atan2((lookSideKeep - sideKeep) * side, reach), -limit, limit);
    pose.forward =
        platform::Vec3(std::cos(pitch) * std::cos(yaw), -std::sin(pitch), std::cos(pitch) * std::sin(yaw));
    return pose;
}

void ViewFraming::Apply() {
    auto* camera = Node().GetComponent<platform::VirtualCamera>();
    if (!camera) return;
    platform::SceneNode* target = camera->follow.Get();
    const platform::Screen& screen = GetScene().GetInput().screen;
    if (!target || screen.width <= 0 || screen.height <= 0) return;
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const platform::Vec3 at = target->Position();
    const Pose pose = PoseFor(at, aspect, camera->fieldOfView, SafeBand(screen));
    camera->followOffset = pose.position - at;
    // The set-up looks at its follow target plus this offset.
    camera->lookAtOffset = pose.position + pose.forward - at;
}

// Before the brain moves the set-up this frame; the follow target is the one the set-up uses
// for both its position and its look (the controller keeps the look-at proxy on it).
void ViewFraming::LateUpdate() {
    Apply();
}
