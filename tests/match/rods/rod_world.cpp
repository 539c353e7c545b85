/*
 * Builds the scene that rod tests run in and hands them rods, balls and frames. The constructor
 * fills the animation and table records first, then the templates that point into them, then the
 * nodes for configs, progress and table, so that MakeRod can copy the rod template under the table
 * node and run Init. Balls hang from the same table node, so positions in the helpers are in table
 * axes. The bodies' velocities and forces are in world axes, and the helpers turn them by the
 * table's rotation on the way in and out.
 */
#include "rod_world.h"

#include "config/all_configs.h"
#include "match/table/ball.h"
#include "match/table/man.h"
#include "platform/graphics/animator.h"
#include "platform/physics/rigidbody.h"

namespace {

/// A template that only names its node.
platform::Template Plain(const char* name) {
    return platform::Template{name, [](platform::SceneNode&) {}};
}

}  // namespace

RodWorld::RodWorld() {
    // A fixed seed gives each test the same random sequence, whatever ran before it.
    platform::Random::Seed(7);
    anim.transitionDuration = 0.2f;
    anim.upDownDuration = 0.1f;
    anim.receptionXDelta = 0.03f;
    anim.receptionDuration = 0.2f;
    anim.receptionXCurve = platform::Curve::EaseOut();
    anim.receptionAngleCurve = platform::Curve::EaseOut();
    anim.passDuration = 0.1f;
    anim.passXCurve = platform::Curve::ThereAndBack();
    anim.kickDuration = 0.15f;
    anim.kickCurve = platform::Curve::EaseIn();

    // Each man points at the fixture's own maxSpeed, so a test that changes its value also reaches
    // men already built.
    manTemplate = platform::Template{"man", [this](platform::SceneNode& node) {
                                         Man* man = node.AddComponent<Man>();
                                         man->animator = node.AddComponent<platform::Animator>();
                                         man->maxSpeed = &maxSpeed;
                                     }};
    barTemplate = Plain("bar");
    handleTemplate = Plain("handle");
    plugTemplate = Plain("plug");
    shadowTemplate = Plain("shadow");
    separatorTemplate = Plain("separator");
    rodTemplate = platform::Template{"rod", [this](platform::SceneNode& node) {
                                         node.AddComponent<RodProbe>()->animationsConfig = &anim;
                                     }};
    maxSpeed.value = 1;

    table.width = 1;
    table.length = 1.6f;
    table.height = 0.3f;
    table.floorHeight = 0.23f;
    table.menScale = 1.5f;
    table.shadowZOffset = 0.01f;
    table.shadowPrefab = &shadowTemplate;
    table.separatorPrefab = &separatorTemplate;
    table.separatorMaterial = platform::MakeMaterial("separator", platform::Vec4(0.2f, 0.4f, 0.6f, 0));
    for (RodAppearanceSettings* side : {&table.playerRodAppearance, &table.opponentRodAppearance}) {
        side->manPrefab = &manTemplate;
        side->handlePrefab = &handleTemplate;
        side->rodPrefab = &barTemplate;
        side->tablePlugPrefab = &plugTemplate;
    }

    auto configs = std::make_shared<AllConfigs>();
    configs->levelsConfig = std::make_shared<LevelsConfig>();
    configs->levelsConfig->playerRodSpeedFactor = playerFactor;
    configs->levelsConfig->opponentRodSpeedFactor = opponentFactor;
    // The config shares this object with the fixture, so a test can still change the factor
    // through ballSpeedFactor after the rods are made.
    ballSpeedFactor->value = 1;
    configs->levelsConfig->ballSpeedFactor = ballSpeedFactor;
    configs->upgradesConfig = std::make_shared<UpgradesConfig>();
    configs->upgradesConfig->kickPowerLevels.push_back({.cost = 0, .value = 100});
    scene.CreateNode("configs").AddComponent<ConfigsManager>()->allConfigs = configs;
    progress = scene.CreateNode("progress").AddComponent<ProgressStub>();
    progress->kickPower = configs->upgradesConfig->kickPowerLevels[0].value;

    // Placed as the real table: a quarter turn, so table +z is world +x and table +x world -z.
    tableNode = &scene.CreateNode("table");
    tableNode->SetLocalEulerAngles(platform::Vec3(0, 90, 0));
}

// Init takes the layout and behaviour by reference, so both are stored in the fixture first. Each
// sits in its own heap block: when a second rod makes the vectors grow, the first rod's records
// stay at their addresses.
RodProbe* RodWorld::MakeRod(bool isPlayer, float width, int menAmount, RodBehaviourConfiguration behaviour) {
    auto layout = std::make_unique<RodConfiguration>();
    layout->width = width;
    layout->menAmount = menAmount;
    layouts.push_back(std::move(layout));
    behaviours.push_back(std::make_unique<RodBehaviourConfiguration>(std::move(behaviour)));
    platform::SceneNode& node = scene.Instantiate(rodTemplate, tableNode);
    node.SetLocalPosition(platform::Vec3(0, table.height, 0));
    auto* rod = node.GetComponent<RodProbe>();
    rod->Init(isPlayer, *layouts.back(), table, *behaviours.back());
    return rod;
}

void RodWorld::Tick(int frames) {
    for (int i = 0; i < frames; ++i) scene.Tick();
}

Ball* RodWorld::MakeBall(float x) {
    platform::SceneNode& node = scene.CreateNode("ball", tableNode);
    Ball* ball = node.AddComponent<Ball>();
    ball->rigidbody = node.AddComponent<platform::Rigidbody>();
    // Without gravity the ball keeps its height while frames run.
    ball->rigidbody->useGravity = false;
    PlaceBall(ball, x);
    return ball;
}

// Sets the position only; a velocity given earlier stays. With the table above, y is 0.3 - 0.05 =
// 0.25.
void RodWorld::PlaceBall(Ball* ball, float x) {
    ball->Node().SetLocalPosition(platform::Vec3(x, table.height - 0.05f, 0));
}

void RodWorld::Roll(Ball* ball, float x, int direction) {
    PlaceBall(ball, x);
    // The body wants world axes: direction +1 is (0.08, 0, 0) on the table and becomes (0, 0,
    // -0.08) in the world.
    ball->rigidbody->SetVelocity(tableNode->Rotation() *
                                 platform::Vec3(0.08f * static_cast<float>(direction), 0, 0));
}

platform::Vec3 RodWorld::TablePush(const Ball* ball) const {
    return glm::inverse(tableNode->Rotation()) * ball->rigidbody->PendingForce();
}
