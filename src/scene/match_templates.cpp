#include "scene/match_templates.h"

#include "config/asset_loader.h"
#include "platform/core/scene.h"
#include "platform/graphics/animator.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/primitives.h"
#include "presentation/touch_visualizer.h"
#include "presentation/touch_visualizer_deformer.h"
#include "rods/rod.h"
#include "scene/physics_parts.h"
#include "table/ball.h"
#include "table/coin.h"
#include "table/collide_listener.h"
#include "table/man.h"

namespace scene {
namespace {

using Content = std::shared_ptr<const TemplateContent>;

const SceneValues& Values(const TemplateContent& c) {
    static const SceneValues defaults;
    return c.assets ? c.assets->scene : defaults;
}

/// A child node that only draws.
SceneNode& Visual(SceneNode& parent, const char* name, MeshRef mesh, MaterialRef material, Vec3 at = Vec3(0)) {
    SceneNode& node = parent.GetScene().CreateNode(name, &parent);
    node.SetLocalPosition(at);
    node.AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return node;
}

// A unit sphere scaled to the diameter, so Width reads the diameter.
void BuildBall(SceneNode& root, const TemplateContent& c) {
    const BallPhysics& p = Values(c).ball;
    root.SetLocalScale(Vec3(p.radius * 2));
    root.AddComponent<MeshRenderer>(primitives::Sphere(0.5f, 20, 14), c.materials.ball);
    physics_parts::BallBody(root, p);
    auto* ball = root.AddComponent<Ball>();
    ball->rigidbody = physics_parts::RigidbodyOf(root);
}

// The man stands at the rod axis; his trigger hangs to the floor and clears the ball once the
// men turn past 45 degrees.
void BuildMan(SceneNode& root, const TemplateContent& c) {
    const ManValues& v = Values(c).man;
    // The rod copies the man under its men container; its side decides the colour.
    const SceneNode* rodNode = root.Parent() ? root.Parent()->Parent() : nullptr;
    const Rod* rod = rodNode ? rodNode->GetComponent<Rod>() : nullptr;
    const MaterialRef& look = !rod || rod->IsPlayer() ? c.materials.playerMan : c.materials.opponentMan;
    Visual(root, "body", primitives::RoundedBox(Vec3(0.05f, 0.085f, 0.024f), 0.008f), look, Vec3(0, -0.0225f, 0));
    Visual(root, "head", primitives::Sphere(0.016f, 14, 10), look, Vec3(0, 0.035f, 0));

    physics_parts::TriggerBox(root, v.triggerSize, Vec3(0, -v.triggerSize.y * 0.5f, 0));
    SceneNode& pre = root.GetScene().CreateNode("preCollider", &root);
    physics_parts::TriggerBox(pre, v.preColliderSize, Vec3(0, -v.preColliderSize.y * 0.5f, 0));
    auto* listener = pre.AddComponent<CollideListener>();

    auto* animator = root.AddComponent<Animator>();
    animator->SetFloat(Man::Lean(), 0.5f);
    auto* man = root.AddComponent<Man>();
    man->preCollider = listener;
    man->animator = animator;
    man->maxSpeed = v.maxSpeed.get();
    man->kickForce = v.kickForce.get();
    man->curveKick = v.curveKick;
}

void BuildRod(SceneNode& root, const TemplateContent& c) {
    auto* rod = root.AddComponent<Rod>();
    rod->animationsConfig = c.assets ? c.assets->rodAnimation.get() : nullptr;
}

// 1.88 long at scale 1, along x; the rod stretches it.
void BuildBar(SceneNode& root, const TemplateContent& c) {
    root.AddComponent<MeshRenderer>(primitives::Cylinder(0.008f, Rod::DEFAULT_ROD_WIDTH, 12, primitives::Axis::X),
                                    c.materials.bar);
}

// Grip outward from the node, toward +x; the rod mirrors it for the -x end.
void BuildHandle(SceneNode& root, const TemplateContent& c) {
    Visual(root, "grip", primitives::Capsule(0.016f, 0.12f, 12, 4, primitives::Axis::X), c.materials.handle,
           Vec3(0.02f, 0, 0));
}

void BuildPlug(SceneNode& root, const TemplateContent& c) {
    Visual(root, "ring", primitives::Cylinder(0.015f, 0.02f, 16, primitives::Axis::X), c.materials.plug,
           Vec3(0.01f, 0, 0));
}

void BuildShadow(SceneNode& root, const TemplateContent& c) {
    Visual(root, "blob", primitives::Disc(0.03f, 16, primitives::Axis::Y), c.materials.shadow, Vec3(0, 0.001f, 0));
}

// A line on the floor across the rod; all separators share the table's material.
void BuildSeparator(SceneNode& root, const TemplateContent& c) {
    MaterialRef shared = c.assets && c.assets->table ? c.assets->table->separatorMaterial : c.materials.marker;
    Visual(root, "line", primitives::Box(Vec3(0.004f, 0.001f, 0.1f)), shared, Vec3(0, 0.001f, 0));
}

// The pivot turns local x up: the model bobs along its local x and spins about it.
void BuildCoin(SceneNode& root, const TemplateContent& c) {
    const CoinValues& v = Values(c).coin;
    Scene& scene = root.GetScene();
    SceneNode& pivot = scene.CreateNode("pivot", &root);
    pivot.SetLocalEulerAngles(Vec3(0, 0, 90));
    SceneNode& model = Visual(pivot, "model", primitives::Cylinder(0.018f, 0.005f, 20, primitives::Axis::Z),
                              c.materials.coin);
    // At scale 0.004 the blob is 0.02 across; the pulse stretches it to 0.005 by 0.007.
    SceneNode& shadow = Visual(pivot, "shadow", primitives::Disc(5, 16, primitives::Axis::X), c.materials.shadow);
    const float floorGap = c.assets && c.assets->table ? c.assets->table->height - 0.05f - c.assets->table->floorHeight
                                                       : 0.02f;
    shadow.SetLocalPosition(Vec3(-floorGap + 0.001f, 0, 0));
    shadow.SetLocalScale(Vec3(0.004f));
    SceneNode& burst = scene.CreateNode("burst", &root);
    auto* particle = burst.AddComponent<ParticleSystem>();
    particle->color = c.materials.coin->color;

    physics_parts::TriggerSphere(root, v.triggerRadius);
    auto* coin = root.AddComponent<Coin>();
    coin->particle = particle;
    coin->model = &model;
    coin->shadow = &shadow;
    coin->upDownCurve = v.upDownCurve;
    coin->rotationDuration = v.rotationDuration;
    coin->popDuration = v.popDuration;
    coin->effectCurve = v.effectCurve;
    coin->effectDuration = v.effectDuration;
    coin->rotationDiff = v.rotationDiff;
}

// One marker of the aim row: a flat dash along the row, scaled by the visualiser.
void BuildPointer(SceneNode& root, const TemplateContent& c) {
    root.AddComponent<MeshRenderer>(primitives::Box(Vec3(0.8f, 0.2f, 1.6f)), c.materials.marker);
}

/// A flat grid in the x-y plane, -0.5..0.5, facing -z (toward a camera that looks along +z).
MeshRef BandGrid(int columns) {
    MeshRef grid = primitives::Grid(columns, 2);
    // (x, y, z) -> (x, z, -y): a proper turn, so the winding stays counter-clockwise.
    for (Vec3& p : grid->positions) p = Vec3(p.x, p.z, -p.y);
    for (Vec3& n : grid->normals) n = Vec3(n.x, n.z, -n.y);
    return grid;
}

void BuildStretchBand(SceneNode& root, const TemplateContent& c) {
    const TouchVisualizerValues& v = Values(c).touchVisualizer;
    // Each band deforms its own mesh, and fades its own material.
    root.AddComponent<MeshRenderer>(BandGrid(std::max(32, v.bandColumns)),
                                    std::make_shared<Material>(*c.materials.band));
    auto* band = root.AddComponent<TouchVisualizer>();
    band->appearCurve = v.appearCurve;
    band->appearDuration = v.appearDuration;
    band->alpha = v.alpha;
    root.AddComponent<TouchVisualizerDeformer>();
}

Template Make(const char* name, Content content, void (*build)(SceneNode&, const TemplateContent&)) {
    return Template{name, [content = std::move(content), build](SceneNode& root) { build(root, *content); }};
}

}  // namespace

void RegisterMatchTemplates(TemplateRegistry& registry, std::shared_ptr<const TemplateContent> content) {
    registry.Add(Make(names::kBall, content, BuildBall));
    registry.Add(Make(names::kMan, content, BuildMan));
    registry.Add(Make(names::kRod, content, BuildRod));
    registry.Add(Make(names::kBar, content, BuildBar));
    registry.Add(Make(names::kHandle, content, BuildHandle));
    registry.Add(Make(names::kPlug, content, BuildPlug));
    registry.Add(Make(names::kShadow, content, BuildShadow));
    registry.Add(Make(names::kSeparator, content, BuildSeparator));
    registry.Add(Make(names::kCoin, content, BuildCoin));
    registry.Add(Make(names::kPointer, content, BuildPointer));
    registry.Add(Make(names::kStretchBand, content, BuildStretchBand));
}

}  // namespace scene
