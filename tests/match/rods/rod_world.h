// A small scene for rod tests: minimal templates, table and animation records, the speed
// factors and the player's progress, and a rod probe that shows the protected state.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/configs_manager.h"
#include "config/table_configuration.h"
#include "foundation/params/param_base.h"
#include "foundation/params/param_const.h"
#include "match/rods/rod.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "support/progress_stub.h"

/// Rod with its protected state and operations in reach of the tests.
class RodProbe : public Rod {
public:
    using Rod::_isAiming;
    using Rod::animationIds;
    using Rod::ball;
    using Rod::CheckTikTok;
    using Rod::GetCurrentManId;
    using Rod::handle;
    using Rod::isActive;
    using Rod::isKicking;
    using Rod::movementAnimationId;
    using Rod::nextManId;
    using Rod::OnBehaviourAnimationUpdate;
    using Rod::plugs;
    using Rod::rod;
    using Rod::rodManContainer;
    using Rod::rodMovementWidth;
    using Rod::rodWidth;
    using Rod::separatorsContainer;
    using Rod::shadowsContainer;
    using Rod::StopAniamtion;
    using Rod::transiting;

    /// The men's turn about x as read back, in [0, 360).
    float Angle() const { return rodManContainer->LocalEulerAngles().x; }
};

/// A constant speed factor that remembers the progress it was asked at.
class RecordingParam : public ParamBase {
public:
    explicit RecordingParam(float v) : value(v) {}
    float GetValue(float progress) const override {
        asked.push_back(progress);
        return value;
    }
    float value;
    mutable std::vector<float> asked;
};

/// A behaviour without a pattern.
inline RodBehaviourConfiguration Standing(float startPosition = 0.5f, bool isUp = false) {
    RodBehaviourConfiguration b;
    b.startPosition = startPosition;
    b.isUp = isUp;
    return b;
}

/// A behaviour with a pattern; the standing fields are set too, to show they are ignored.
inline RodBehaviourConfiguration Moving(std::shared_ptr<RodPattern> pattern) {
    RodBehaviourConfiguration b = Standing(0, true);
    b.pattern = std::move(pattern);
    return b;
}

inline std::shared_ptr<RodPattern> Pattern(platform::Curve curve, float durationPerLength) {
    auto p = std::make_shared<RodPattern>();
    p->curve = std::move(curve);
    p->durationPerLength = durationPerLength;
    return p;
}

class Ball;

class RodWorld : public ::testing::Test {
protected:
    RodWorld();

    /// Copies the rod template and runs Init with a layout of `menAmount` men over `width` of
    /// the table and this behaviour (records kept alive by the world).
    RodProbe* MakeRod(bool isPlayer, float width, int menAmount, RodBehaviourConfiguration behaviour = {});
    /// A ball on the table at this x, 0.05 below the rods' axis, at rest.
    Ball* MakeBall(float x);
    void PlaceBall(Ball* ball, float x);
    /// Puts the ball at x rolling sideways: direction +1 toward table +x, -1 toward -x, 0 at rest.
    /// The ball's body has no collider, so the physics leaves it where it is put.
    void Roll(Ball* ball, float x, int direction);
    /// The ball's pending push (its kick) in table axes.
    platform::Vec3 TablePush(const Ball* ball) const;
    /// Runs frames of 1/60 s.
    void Tick(int frames = 1);

    // Records first: the scene (and every rod in it) goes before them.
    RodAnimationConfiguration anim;
    TableConfiguration table;
    std::vector<std::unique_ptr<RodConfiguration>> layouts;
    std::vector<std::unique_ptr<RodBehaviourConfiguration>> behaviours;
    ParamConst maxSpeed;
    std::shared_ptr<ParamConst> ballSpeedFactor = std::make_shared<ParamConst>();
    std::shared_ptr<RecordingParam> playerFactor = std::make_shared<RecordingParam>(1.0f);
    std::shared_ptr<RecordingParam> opponentFactor = std::make_shared<RecordingParam>(1.0f);
    platform::Template manTemplate, barTemplate, handleTemplate, plugTemplate, shadowTemplate,
        separatorTemplate, rodTemplate;

    platform::Scene scene;
    platform::SceneNode* tableNode = nullptr;
    ProgressStub* progress = nullptr;
};
