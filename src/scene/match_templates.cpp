#include "scene/match_templates.h"

#include "config/asset_loader.h"
#include "match/presentation/looks/floor_shadow.h"
#include "match/presentation/looks/man_pose.h"
#include "match/presentation/looks/raised_look.h"
#include "match/presentation/looks/sight_fade.h"
#include "match/presentation/touch_visualizer.h"
#include "match/presentation/touch_visualizer_deformer.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/coin.h"
#include "match/table/collide_listener.h"
#include "match/table/man.h"
#include "platform/core/scene.h"
#include "platform/graphics/animator.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/primitives.h"
#include "scene/physics_parts.h"

namespace scene {
namespace {

using Content = std::shared_ptr<const TemplateContent>;

const SceneValues& Values(const TemplateContent& c) {
    static const SceneValues defaults;
    return c.assets ? c.assets->scene : defaults;
}

/// A child node that only draws.
platform::SceneNode& Visual(platform::SceneNode& parent,
                            const char* name,
                            platform::MeshRef mesh,
                            platform::MaterialRef material,
                            platform::Vec3 at = platform::Vec3(0)) {
    platform::SceneNode& node = parent.GetScene().CreateNode(name, &parent);
    node.SetLocalPosition(at);
    node.AddComponent<platform::MeshRenderer>(std::move(mesh), std::move(material));
    return node;
}

/// The rod a part is copied under (men, bar and handle sit in its men container), if any.
const Rod* OwningRod(const platform::SceneNode& part) {
    for (const platform::SceneNode* n = part.Parent(); n; n = n->Parent())
        if (const Rod* rod = n->GetComponent<Rod>()) return rod;
    return nullptr;
}

bool OnPlayerSide(const platform::SceneNode& part) {
    const Rod* rod = OwningRod(part);
    return !rod || rod->IsPlayer();
}

// A unit sphere scaled to the diameter, so Width reads the diameter; its blob stays flat on
// the floor while the ball spins.
void BuildBall(platform::SceneNode& root, const TemplateContent& c) {
    const BallPhysics& p = Values(c).ball;
    root.SetLocalScale(platform::Vec3(p.radius * 2));
    root.AddComponent<platform::MeshRenderer>(c.meshes.ball, c.materials.ball);
    physics_parts::BallBody(root, p);
    auto* ball = root.AddComponent<Ball>();
    ball->rigidbody = physics_parts::RigidbodyOf(root);

    platform::SceneNode& blob = Visual(root, "shadow", c.meshes.ballShadow, c.materials.shadow);
    blob.GetComponent<platform::MeshRenderer>()->sortingOrder = 1;  // over the men's blobs it crosses
    auto* shadow = blob.AddComponent<FloorShadow>();
    shadow->floorY = c.assets && c.assets->table ? c.assets->table->floorHeight : 0.23f;
}

// The man hangs from the rod axis: head and shoulders above it, the foot just clear of the
// floor, reaching toward the opponent's goal. His trigger hangs to the floor and clears the
// ball once the men turn past 45 degrees.
void BuildMan(platform::SceneNode& root, const TemplateContent& c) {
    const ManValues& v = Values(c).man;
    const bool player = OnPlayerSide(root);
    const looks::MatchMaterials& m = c.materials;

    // The rod mirrors an opponent's man front to back; a half turn on top of an x mirror
    // here makes that a plain half turn, so his foot points at the player's goal and his
    // faces stay outward.
    platform::SceneNode& figure = root.GetScene().CreateNode("figure", &root);
    if (!player) figure.SetLocalScale(platform::Vec3(-1, 1, 1));
    const looks::ManMeshes& parts = c.meshes.man;
    Visual(figure, "body", parts.body, player ? m.playerMan : m.opponentMan);
    Visual(figure, "shorts", parts.shorts, player ? m.playerShorts : m.opponentShorts);
    Visual(figure, "head", parts.head, m.skin);
    Visual(figure, "hair", parts.hair, m.hair);

    physics_parts::TriggerBox(root, v.triggerSize, platform::Vec3(0, -v.triggerSize.y * 0.5f, 0));
    platform::SceneNode& pre = root.GetScene().CreateNode("preCollider", &root);
    physics_parts::TriggerBox(pre, v.preColliderSize, platform::Vec3(0, -v.preColliderSize.y * 0.5f, 0));
    auto* listener = pre.AddComponent<CollideListener>();

    auto* animator = root.AddComponent<platform::Animator>();
    animator->SetFloat(Man::Lean(), 0.5f);
    auto* man = root.AddComponent<Man>();
    man->preCollider = listener;
    man->animator = animator;
    man->maxSpeed = v.maxSpeed.get();
    man->kickForce = v.kickForce.get();
    man->curveKick = v.curveKick;
    auto* pose = root.AddComponent<ManPose>();
    pose->animator = animator;
    pose->figure = &figure;
    root.AddComponent<SightFade>()->figure = &figure;
    root.AddComponent<RaisedLook>()->figure = &figure;
}

void BuildRod(platform::SceneNode& root, const TemplateContent& c) {
    auto* rod = root.AddComponent<Rod>();
    rod->animationsConfig = c.assets ? c.assets->rodAnimation.get() : nullptr;
}

// 1.88 long at scale 1, along x; the rod stretches it.
void BuildBar(platform::SceneNode& root, const TemplateContent& c) {
    root.AddComponent<platform::MeshRenderer>(c.meshes.bar, c.materials.bar);
}

// Shaft and grip outward from the node, toward +x, with an end cap in the team's colour. The
// rod mirrors the opponent's handle in x; a mirror in z here makes that a half turn.
void BuildHandle(platform::SceneNode& root, const TemplateContent& c) {
    const bool player = OnPlayerSide(root);
    platform::SceneNode& grip = root.GetScene().CreateNode("grip", &root);
    if (!player) grip.SetLocalScale(platform::Vec3(1, 1, -1));
    Visual(grip, "shaft", c.meshes.handleShaft, c.materials.bar);
    Visual(grip, "rubber", c.meshes.handleGrip, c.materials.handle);
    Visual(grip, "cap", c.meshes.handleCap, player ? c.materials.playerMan : c.materials.opponentMan);
}

// Bushes on both faces of the side wall; two-sided, as plug 0 is mirrored.
void BuildPlug(platform::SceneNode& root, const TemplateContent& c) {
    Visual(root, "bush", c.meshes.plug, c.materials.plug);
}

void BuildShadow(platform::SceneNode& root, const TemplateContent& c) {
    Visual(root, "blob", c.meshes.shadow, c.materials.shadow, platform::Vec3(0, 0.001f, 0));
}

// Dashes on the floor along the rod's lane; all separators share the table's material.
void BuildSeparator(platform::SceneNode& root, const TemplateContent& c) {
    platform::MaterialRef shared =
        c.assets && c.assets->table ? c.assets->table->separatorMaterial : c.materials.marker;
    Visual(root, "line", c.meshes.separator, shared);
}

// The pivot turns local x up: the model bobs along its local x and spins about it.
void BuildCoin(platform::SceneNode& root, const TemplateContent& c) {
    const CoinValues& v = Values(c).coin;
    platform::Scene& scene = root.GetScene();
    platform::SceneNode& pivot = scene.CreateNode("pivot", &root);
    pivot.SetLocalEulerAngles(platform::Vec3(0, 0, 90));
    platform::SceneNode& model = Visual(pivot, "model", c.meshes.coin, c.materials.coin);
    Visual(model, "emblem", c.meshes.coinFace, c.materials.coinFace);
    // At scale 0.004 the blob is 0.02 in radius; the pulse stretches it to 0.005 by 0.007.
    platform::SceneNode& shadow = Visual(pivot, "shadow", c.meshes.coinShadow, c.materials.shadow);
    const float floorGap =
        c.assets && c.assets->table ? c.assets->table->height - 0.05f - c.assets->table->floorHeight : 0.02f;
    shadow.SetLocalPosition(platform::Vec3(-floorGap + 0.001f, 0, 0));
    shadow.SetLocalScale(platform::Vec3(0.004f));
    platform::SceneNode& burst = scene.CreateNode("burst", &root);
    auto* particle = burst.AddComponent<platform::ParticleSystem>();
    // Sparks: gold fading to a white glint, quick and light.
    particle->count = 30;
    particle->duration = 0.65f;
    particle->speed = 0.55f;
    particle->size = 0.009f;
    particle->gravity = -1.4f;
    particle->color = platform::Vec4(1.0f, 0.80f, 0.25f, 1);
    particle->colorB = platform::Vec4(1.0f, 0.98f, 0.80f, 1);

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

// One marker of the aim row: a chevron on the floor pointing along the aim.
void BuildPointer(platform::SceneNode& root, const TemplateContent& c) {
    root.AddComponent<platform::MeshRenderer>(c.meshes.marker, c.materials.marker);
}

/// A flat grid in the x-y plane, -0.5..0.5, facing -z (toward a camera that looks along +z).
platform::MeshRef BandGrid(int columns) {
    platform::MeshRef grid = platform::primitives::Grid(columns, 2);
    // (x, y, z) -> (x, z, -y): a proper turn, so the winding stays counter-clockwise.
    for (platform::Vec3& p : grid->positions) p = platform::Vec3(p.x, p.z, -p.y);
    for (platform::Vec3& n : grid->normals) n = platform::Vec3(n.x, n.z, -n.y);
    return grid;
}

void BuildStretchBand(platform::SceneNode& root, const TemplateContent& c) {
    const TouchVisualizerValues& v = Values(c).touchVisualizer;
    // Each band deforms its own mesh, and fades its own material.
    root.AddComponent<platform::MeshRenderer>(BandGrid(std::max(32, v.bandColumns)),
                                              std::make_shared<platform::Material>(*c.materials.band));
    auto* band = root.AddComponent<TouchVisualizer>();
    band->appearCurve = v.appearCurve;
    band->appearDuration = v.appearDuration;
    band->alpha = v.alpha;
    root.AddComponent<TouchVisualizerDeformer>();
}

platform::Template Make(const char* name,
                        Content content,
                        void (*build)(platform::SceneNode&, const TemplateContent&)) {
    return platform::Template{
        name, [content = std::move(content), build](platform::SceneNode& root) { build(root, *content); }};
}

}  // namespace

void RegisterMatchTemplates(platform::TemplateRegistry& registry,
                            std::shared_ptr<const TemplateContent> content) {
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
