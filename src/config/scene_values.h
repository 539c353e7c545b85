// Authored values of the scene's components, which the scene assembly copies into them.
#pragma once

#include <memory>
#include <string>

#include "foundation/params/param_base.h"
#include "platform/core/math.h"
#include "platform/tween/curve.h"

namespace platform {
struct Template;
}  // namespace platform

/// TouchController's tuning (its degrees per inch are the player's aim sensitivity).
struct TouchTuning {
    /// Upward finger travel, in inches, that gives up the aim.
    float releaseHeight = 0.5f;
    /// Seconds a press must last for its release to kick.
    float minTapTimeToKick = 0.2f;
};

/// DirectionVisualiser's row of markers.
struct DirectionVisualiserValues {
    float kickMaxAngle = 65;
    const platform::Template* pointerPrefab = nullptr;
    /// Length of the row; gaps is greater than 0 wherever distance is.
    float distance = 0;
    float gaps = 0;
    /// Uniform scale of every marker.
    float scale = 0;
};

/// TimeController's slow motion.
struct TimeControllerValues {
    platform::Curve timeTransitionCurve;
    float timeTransitionDuration = 0;
    /// The time scale while slow motion is on.
    float slowMoValue = 0;
};

/// TouchVisualizer's stretch band.
struct TouchVisualizerValues {
    /// Fade-in over normalised time 0…1.
    platform::Curve appearCurve;
    /// Fade-in length in seconds of the wall clock.
    float appearDuration = 0;
    /// The band's full opacity.
    float alpha = 0.32f;
    /// Columns of the band's grid mesh.
    int bandColumns = 48;
};

/// The progress a first launch without a save file starts from.
struct ProgressValues {
    int LastUnlockedLevel = 0;
    int KickPowerLevel = 0;
    int TotalCoins = 0;
};

/// The settings a first launch without a save file starts from.
struct SettingsValues {
    bool music = true;
    bool fx = true;
    std::string controlsType = "SameWayDragControls";
};

/// SaveManager's file.
struct SaveValues {
    /// Relative to the persistent data folder.
    std::string SavePath = "Saves.dat";
};

/// Coin component values and the coin's trigger.
struct CoinValues {
    /// Easing of the bob and of the shadow's pulse.
    platform::Curve upDownCurve;
    float rotationDuration = 5.6f;
    float popDuration = 1;
    /// Easing of the shrink when collected.
    platform::Curve effectCurve;
    float effectDuration = 0.2f;
    /// Spin phase in degrees per unit of the coin's local height.
    float rotationDiff = 10;
    float triggerRadius = 0.025f;
};

/// Man component values and the man's trigger volumes (sizes in table units, x across).
struct ManValues {
    /// Rod speed at which the man leans fully; read at progress 0.
    std::shared_ptr<ParamBase> maxSpeed;
    /// Not read by the game.
    std::shared_ptr<ParamBase> kickForce;
    /// Not read by the game.
    bool curveKick = false;
    /// The man's trigger, from the rod axis down to the floor.
    platform::Vec3 triggerSize{0.07f, 0.07f, 0.03f};
    /// The pre-collider around it, met by the ball just before the man.
    platform::Vec3 preColliderSize{0.11f, 0.07f, 0.05f};
};

/// The ball's body and the walls it bounces off.
struct BallPhysics {
    float radius = 0.02f;
    float mass = 1;
    float linearDamping = 0.05f;
    float angularDamping = 0.05f;
    float friction = 0;
    float rollingFriction = 0.001f;
    /// Bounciness of the ball.
    float restitution = 0.9f;
    /// Bounciness of the side and end walls.
    float wallRestitution = 0.9f;
    /// Speed cap against tunnelling, units per second.
    float maxSpeed = 6;
};

/// How a following set-up frames the table on one shape of screen: it looks up the table at a
/// fixed pitch from where the opponent's goal lands at one height of the view, as close as
/// it can while its target stays high enough and the view is wide enough at the target.
struct CameraFit {
    /// Degrees the view looks down from level.
    float pitch = 55;
    /// Height in the view (0 bottom, 1 top) of the top of the opponent's goal mouth.
    float goalAt = 0.85f;
    /// Lowest height in the view the target may sit at.
    float targetAtLeast = 0.2f;
    /// Narrowest width in view across the table at the target, in table units.
    float width = 1.15f;
    /// Where the target would stand higher in the view than this, the view looks down steeper,
    /// up to `steepest` degrees, so the table ahead fills the screen (a rod far from the goal
    /// on a tall screen).
    float targetAtMost = 1;
    float steepest = 55;
};

/// One virtual-camera set-up.
struct CameraSetup {
    /// Priority until the camera controller first hands out the live role.
    int priority = 0;
    /// The world position and the point looked at of a set-up that follows nothing (a following
    /// one frames itself by `portrait` and `landscape`).
    platform::Vec3 offset{0, 0, 0};
    platform::Vec3 lookAt{0, 0, 0};
    /// Vertical field of view in degrees.
    float fieldOfView = 40;
    /// Seconds to close most of the gap to the target; 0 follows at once.
    float damping = 0;
    /// Share of the target's sideways distance from the table's centre line the set-up follows
    /// (1 fully, 0 stays on the centre line), and the share it turns toward.
    float sideKeep = 1;
    float lookSideKeep = 1;
    /// Largest turn of the view away from straight up the table, in degrees.
    float maxYaw = 0;
    /// The framing of a following set-up on a portrait screen and on a landscape one; screens
    /// in between mix the two.
    CameraFit portrait;
    CameraFit landscape;
};

struct CameraValues {
    /// While a player rod holds the ball.
    CameraSetup rod;
    /// While the player aims.
    CameraSetup man;
    /// While the kicked ball travels.
    CameraSetup ball;
    /// After a level is won.
    CameraSetup complete;
    /// Seconds of the blend between set-ups.
    float blendTime = 0.4f;
};

struct SceneValues {
    TouchTuning touch;
    DirectionVisualiserValues directionVisualiser;
    TimeControllerValues timeController;
    TouchVisualizerValues touchVisualizer;
    ProgressValues player;
    SettingsValues settings;
    SaveValues save;
    CoinValues coin;
    ManValues man;
    BallPhysics ball;
    CameraValues cameras;
};
