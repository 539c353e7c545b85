// Frames the table for a following camera set-up on the screen it has. The view looks up the
// table at a fixed pitch from where the opponent's goal mouth lands at one height of the view,
// as close to the target as it can come while the target stays high enough in the view and
// the view stays wide enough across the table there. It looks down steeper where the wall at
// the player's end would hide the target, and, within a bound, where the target would stand
// high in the view (a rod far from the goal on a tall screen). On a portrait phone the table fills the
// width with the goal just under the top bar; on a landscape one the view comes down low
// behind the target, so the men read large and the goal still shows at the top.
//
// Sideways the set-up follows its target only in part, so it never stands in a side wall and
// a juggled ball does not sway the view, and it turns toward the target by at most maxYaw, so
// the goal stays in view wherever the ball is.
//
// The framing keeps to the screen's safe area, the part a notch or a home bar leaves free and
// the HUD lays itself in: the goal's distance below the top and the target's height above the
// bottom count from the safe area's edges, and the width is the safe area's; the view itself
// still fills the whole screen.
#pragma once

#include <array>

#include "config/scene_values.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/input/input.h"

class ViewFraming : public platform::Component {
public:
    /// The framing on a portrait screen and on a landscape one.
    CameraFit portrait;
    CameraFit landscape;
    /// Share of the target's sideways distance from the centre line (world z) the set-up
    /// follows: 1 follows fully, 0 stays on the centre line.
    float sideKeep = 1;
    /// The same for the point the view turns toward.
    float lookSideKeep = 1;
    /// Largest turn of the view away from straight up the table, in degrees.
    float maxYaw = 0;
    /// The opponent's goal line (world x), the top of its mouth (world y), the centre line
    /// (world z) and the floor (world y): the target is framed by the floor under it, where
    /// the ball it holds or is rolls.
    float goalX = 0;
    float goalTopY = 0;
    float centreZ = 0;
    float floorY = 0;
    /// The top of the wall at the player's end (world x of its inner face, world y of its top):
    /// a view that stands behind it looks down steeper, so the wall never hides the target.
    float nearWallX = -1e9f;
    float nearWallTopY = 0;
    /// Height above the floor of the point of the target that wall must not hide (a ball's centre).
    float sightLift = 0.02f;
    /// The view frames a target no nearer the goal line than this (a ball in the mouth, say).
    float minGoalDistance = 0.5f;

    struct Pose {
        platform::Vec3 position{0, 0, 0};
        /// Unit direction of the view.
        platform::Vec3 forward{1, 0, 0};
    };

    /// The safe area as shares of the view: bottom and top edges (0 bottom, 1 top), left and
    /// right edges (0 left, 1 right).
    struct Band {
        float bottom = 0, top = 1, left = 0, right = 1;
    };
    /// The band a screen's safe-area insets leave; the whole view when they leave too little.
    static Band SafeBand(const platform::Screen& screen);

    /// 0 for a portrait screen, 1 for a landscape one, a smooth mix for the squarish ones between.
    static float LandscapeShare(float aspect);
    /// The portrait and landscape framings mixed for a screen of this width over height.
    CameraFit FitFor(float aspect) const;
    /// Where the view stands and looks for a target at `target`, on a screen of this width
    /// over height with this vertical field of view in degrees, framed into `band`.
    Pose PoseFor(platform::Vec3 target, float aspect, float fieldOfView, Band band) const;
    /// Sets the set-up's offsets from its follow target for the current screen.
    void Apply();

protected:
    void LateUpdate() override;

private:
    /// The last side view PoseFor worked out (the costly part), and what it was worked out from.
    using SideKey = std::array<float, 16>;
    mutable SideKey sideKey_{};
    mutable platform::Vec2 sideEye_{0, 0};
    mutable float sidePitch_ = 0;
    mutable bool sideKnown_ = false;
};
