// A table-football-like scene of about 150 mesh renderers, a HUD and confetti, for frame and
// start-up benchmarks of the renderer (built from primitives; no game code). Tessellation
// follows size on screen: a software rasteriser pays for every triangle, so a man's head is
// a 12 x 8 sphere, not 24 x 16.
#pragma once

#include <glm/gtc/quaternion.hpp>

#include "platform/camera/camera.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/particle_system.h"
#include "platform/graphics/primitives.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"

namespace bench_scene {

// Fills a scene with a fixed football table, camera, HUD and optional confetti, so that a
// benchmark has the same drawing load on each run. Build is the entry point: it makes a
// TableBuilder, whose palette is created with it, and runs its six placing steps. Each table piece
// goes through the builder's own Add, which counts it and passes it to the free Add, where it
// becomes one node carrying one mesh renderer. The camera, confetti and HUD create their nodes
// directly in the scene and stay out of that count. The long side of the table runs along x, with
// the camera at negative x, and y = 0 is the playing surface.
inline platform::MeshRenderer& Add(platform::Scene& scene,
                                   const platform::MeshRef& mesh,
                                   const platform::MaterialRef& material,
                                   platform::Vec3 position,
                                   platform::Vec3 euler = {0, 0, 0}) {
    platform::SceneNode& node = scene.CreateNode("part");
    node.SetLocalPosition(position);
    node.SetLocalEulerAngles(euler);
    return *node.AddComponent<platform::MeshRenderer>(mesh, material);
}

// The flag is set on the finished material, before any renderer is given it. The three materials
// made this way are also translucent, with alpha below 1.
inline platform::MaterialRef Unlit(const char* name, platform::Vec4 color) {
    platform::MaterialRef m = platform::MakeMaterial(name, color, 0);
    m->unlit = true;
    return m;
}

/// The table's pieces, placed step by step, counting the mesh renderers.
class TableBuilder {
    using Axis = platform::primitives::Axis;

public:
    // Only a reference is kept, so the scene must outlive the builder.
    explicit TableBuilder(platform::Scene& scene) : scene_(scene) {}

    // Grows as the steps run, so read it after the last one. The full table gives 13 + 8 + 18 + 8
    // + 98 + 16 = 161, in the order Build calls the steps.
    int MeshRenderers() const { return count_; }

    /// The cabinet under the field (its floor and legs never show from this camera), the field
    /// and its markings.
    void AddCabinetAndField() {
        Add(platform::primitives::RoundedBox({1.8f, 0.22f, 1.2f}, 0.03f, 2), darkWood, {0, -0.12f, 0});
        // A slab 0.02 thick centred at -0.01 puts its top at y = 0, the level the markings, ball
        // and coins are placed from.
        Add(platform::primitives::Box({1.6f, 0.02f, 1.0f}), field, {0, -0.01f, 0});
        const platform::MeshRef thin = platform::primitives::Box({1, 1, 1});
        Add(platform::primitives::Box({0.008f, 0.002f, 1.0f}), line, {0, 0.001f, 0});
        {
            platform::MeshRenderer* circle =
                Add(platform::primitives::Torus(0.12f, 0.004f, 40, 4), line, {0, 0.001f, 0});
            // Flattens the ring's tube to a quarter: a radius of 0.004 becomes a half height of
            // 0.001, which at y = 0.001 reaches 0.002, level with the top of the straight lines.
            circle->Node().SetLocalScale({1, 0.25f, 1});
        }
        Add(platform::primitives::Disc(0.012f, 16), line, {0, 0.0015f, 0});
        // Mirrors the goal area for both ends. The side lines are 0.18 long around 0.71, so they
        // run from the front line at 0.62 to the field's edge at 0.80, and z = 0.25 is half the
        // front line's 0.5.
        for (float end : {-1.0f, 1.0f}) {
            Add(platform::primitives::Box({0.008f, 0.002f, 0.5f}), line, {end * 0.62f, 0.001f, 0});
            Add(platform::primitives::Box({0.18f, 0.002f, 0.008f}), line, {end * 0.71f, 0.001f, 0.25f});
            Add(platform::primitives::Box({0.18f, 0.002f, 0.008f}), line, {end * 0.71f, 0.001f, -0.25f});
            Add(platform::primitives::Disc(0.01f, 16), line, {end * 0.55f, 0.0015f, 0});
        }
    }

    /// Frame: side walls, end walls either side of the goal mouths, top rails.
    void AddFrame() {
        // The walls are 0.06 thick around 0.53, so their inner faces stand at 0.50, the edge of
        // the 1.0 wide field. Change the field's width and this offset must follow.
        for (float z : {-0.53f, 0.53f}) {
            Add(platform::primitives::RoundedBox({1.78f, 0.18f, 0.06f}, 0.015f, 2), wood, {0, 0.07f, z});
            Add(platform::primitives::RoundedBox({1.78f, 0.03f, 0.09f}, 0.012f, 2), darkWood, {0, 0.17f, z});
        }
        // Each piece is 0.38 wide around 0.34 and so covers z from 0.15 to 0.53, which leaves a
        // mouth 0.3 wide between the pair. The goal posts and net rely on that gap.
        for (float x : {-0.83f, 0.83f})
            for (float z : {-0.34f, 0.34f})
                Add(platform::primitives::RoundedBox({0.06f, 0.18f, 0.38f}, 0.015f, 2), wood, {x, 0.07f, z});
    }

    /// Score counters: a row of beads on a wire above the far wall, either side of its goal.
    void AddScoreCounters() {
        const platform::MeshRef bead = platform::primitives::Sphere(0.014f, 10, 6);
        const platform::MeshRef wire = platform::primitives::Cylinder(0.003f, 0.3f, 6, Axis::Z, false);
        for (float side : {-1.0f, 1.0f}) {
            Add(wire, chrome, {0.83f, 0.2f, side * 0.33f});
            // Beads start at 0.2 from the middle and step by 0.034, a little more than their 0.028
            // diameter, so they don't touch. The eighth lies at 0.438, still on the wire, which
            // spans 0.18 to 0.48. The inner four take the side's colour and the outer four are
            // gold.
            for (int b = 0; b < 8; ++b)
                Add(bead,
                    b < 4 ? (side < 0 ? blue : red) : gold,
                    {0.83f, 0.2f, side * (0.2f + 0.034f * static_cast<float>(b))});
        }
    }

    /// Goals: posts, crossbar and a net behind each mouth.
    void AddGoals() {
        for (float end : {-1.0f, 1.0f}) {
            for (float z : {-0.15f, 0.15f})
                Add(platform::primitives::Cylinder(0.008f, 0.12f, 12), line, {end * 0.81f, 0.06f, z});
            // Lies at the height of the post tops, 0.06 + 0.12 / 2 = 0.12, and is slightly longer
            // than the 0.3 between the post centres so that it covers both.
            Add(platform::primitives::Cylinder(0.008f, 0.31f, 12, Axis::Z), line, {end * 0.81f, 0.12f, 0});
            Add(platform::primitives::Box({0.1f, 0.12f, 0.3f}), net, {end * 0.87f, 0.06f, 0});
        }
    }

    /// Rods from the near goal to the far one: owner, men.
    void AddRods() {
        struct RodSpec {
            bool player;
            int men;
        };
        // Rod r and rod 7 - r have the same number of men and opposite owners, which gives each
        // side eleven men. With three meshes a man and four pieces a rod, this table decides 98 of
        // the renderers.
        const RodSpec rods[8] = {
            {true, 1}, {true, 2}, {false, 3}, {true, 5}, {false, 5}, {true, 3}, {false, 2}, {false, 1}};
        // The six meshes are made once, ahead of the loop, and shared by all eight rods; only
        // position and material differ between pieces.
        const platform::MeshRef bar = platform::primitives::Cylinder(0.008f, 1.5f, 10, Axis::Z, false);
        const platform::MeshRef handle = platform::primitives::Capsule(0.018f, 0.13f, 12, 3, Axis::Z);
        const platform::MeshRef plug = platform::primitives::Cylinder(0.02f, 0.03f, 12, Axis::Z);
        const platform::MeshRef head = platform::primitives::Sphere(0.022f, 12, 8);
        const platform::MeshRef body = platform::primitives::RoundedBox({0.034f, 0.085f, 0.03f}, 0.01f, 1);
        const platform::MeshRef foot = platform::primitives::RoundedBox({0.03f, 0.03f, 0.026f}, 0.008f, 1);
        for (int r = 0; r < 8; ++r) {
            // Rods stand 0.2 apart from -0.7 to 0.7, symmetric about the halfway line; r = 3 gives
            // -0.1.
            const float x = -0.7f + 0.2f * static_cast<float>(r);
            const float y = 0.12f;
            const float handleZ = rods[r].player ? -0.82f : 0.82f;
            Add(bar, chrome, {x, y, 0});
            Add(handle, rubber, {x, y, handleZ});
            Add(plug, rubber, {x, y, -0.545f});
            Add(plug, rubber, {x, y, 0.545f});
            const platform::MaterialRef& team = rods[r].player ? blue : red;
            const int n = rods[r].men;
            // Each man gets an equal share of a 0.8 wide strip. A lone man needs no spacing, since
            // his offset from the middle is zero anyway.
            const float spacing = n > 1 ? 0.8f / static_cast<float>(n) : 0;
            for (int m = 0; m < n; ++m) {
                // Centres the row on z = 0. Five men have a spacing of 0.16 and stand at -0.32,
                // -0.16, 0, 0.16 and 0.32; two stand at -0.2 and 0.2.
                const float z = (static_cast<float>(m) - static_cast<float>(n - 1) * 0.5f) * spacing;
                Add(head, skin, {x, y + 0.035f, z});
                Add(body, team, {x, y - 0.025f, z});
                // The foot is pushed 0.008 towards the goal its side attacks: positive x for the
                // player, negative for the opponent.
                Add(foot, team, {x + (rods[r].player ? 0.008f : -0.008f), 0.03f, z});
            }
        }
    }

    /// Ball, its blob shadow, coins, separators, aim markers and the stretch band.
    void AddBallAndAimAids() {
        Add(platform::primitives::Sphere(0.016f, 16, 10), white, {-0.08f, 0.016f, 0.05f});
        // Flat pieces are stacked at slightly different heights so they don't fight for the same
        // depth: markings reach 0.002, then come this shadow at 0.0025, the aim markers at 0.003
        // and the band at 0.004.
        Add(platform::primitives::Disc(0.022f, 20), shadow, {-0.08f, 0.0025f, 0.05f})->sortingOrder = 1;
        for (int c = 0; c < 5; ++c)
            Add(platform::primitives::Cylinder(0.025f, 0.006f, 16, Axis::X),
                gold,
                {0.05f + 0.12f * static_cast<float>(c), 0.04f, -0.3f + 0.15f * static_cast<float>(c)});
        // The panels at x = -0.2, 0 and 0.2 fall midway between neighbouring rods, so they don't
        // cut through the men.
        for (int s = 0; s < 3; ++s)
            Add(platform::primitives::Box({0.004f, 0.12f, 0.8f}),
                separator,
                {-0.2f + 0.2f * static_cast<float>(s), 0.06f, 0});
        // Counts from 1 because k = 0 would put a marker on the ball's own spot; the fifth lands
        // at x = 0.17, z = 0.15.
        for (int k = 1; k <= 5; ++k)
            Add(platform::primitives::Disc(0.008f, 12),
                marker,
                {-0.08f + 0.05f * static_cast<float>(k), 0.003f, 0.05f + 0.02f * static_cast<float>(k)});
        {
            platform::MeshRenderer* b = Add(platform::primitives::Grid(16, 8), band, {-0.25f, 0.004f, 0.05f});
            b->Node().SetLocalScale({0.2f, 1, 0.12f});
        }
    }

private:
    // Every piece must come through here or the total falls short. The pointer returned lets a
    // caller adjust the renderer or its node afterwards. The inner call needs its namespace, as
    // this member hides the free function of the same name.
    platform::MeshRenderer* Add(const platform::MeshRef& mesh,
                                const platform::MaterialRef& material,
                                platform::Vec3 p,
                                platform::Vec3 euler = {0, 0, 0}) {
        ++count_;
        return &bench_scene::Add(scene_, mesh, material, p, euler);
    }

    platform::Scene& scene_;
    int count_ = 0;
    // The palette.
    const platform::MaterialRef field = platform::MakeMaterial("field", {0.18f, 0.58f, 0.24f, 1}, 0.1f);
    const platform::MaterialRef line = platform::MakeMaterial("line", {0.95f, 0.96f, 0.92f, 1}, 0.1f);
    const platform::MaterialRef wood = platform::MakeMaterial("wood", {0.56f, 0.34f, 0.17f, 1}, 0.35f);
    const platform::MaterialRef darkWood =
        platform::MakeMaterial("darkWood", {0.32f, 0.19f, 0.10f, 1}, 0.25f);
    const platform::MaterialRef chrome = platform::MakeMaterial("chrome", {0.80f, 0.82f, 0.86f, 1}, 0.95f);
    const platform::MaterialRef rubber = platform::MakeMaterial("rubber", {0.12f, 0.12f, 0.13f, 1}, 0.4f);
    const platform::MaterialRef blue = platform::MakeMaterial("blue", {0.16f, 0.36f, 0.86f, 1}, 0.55f);
    const platform::MaterialRef red = platform::MakeMaterial("red", {0.86f, 0.19f, 0.16f, 1}, 0.55f);
    const platform::MaterialRef skin = platform::MakeMaterial("skin", {0.96f, 0.80f, 0.64f, 1}, 0.3f);
    const platform::MaterialRef white = platform::MakeMaterial("ball", {1, 1, 1, 1}, 0.6f);
    const platform::MaterialRef gold = platform::MakeMaterial("gold", {1.0f, 0.78f, 0.20f, 1}, 0.85f);
    const platform::MaterialRef net = platform::MakeMaterial("net", {1, 1, 1, 0.3f}, 0.1f);
    const platform::MaterialRef shadow = Unlit("shadow", {0, 0, 0, 0.35f});
    const platform::MaterialRef separator = Unlit("separator", {0.35f, 0.8f, 1.0f, 0.22f});
    const platform::MaterialRef marker = Unlit("marker", {1, 1, 1, 0.85f});
    const platform::MaterialRef band = platform::MakeMaterial("band", {1, 1, 1, 0.35f}, 0.5f);
};

/// Camera at the near end, looking up the table.
inline void AddCamera(platform::Scene& scene) {
    platform::SceneNode& camNode = scene.CreateNode("camera");
    const platform::Vec3 eye{-1.75f, 1.25f, 0}, target{0.12f, 0, 0};
    camNode.SetLocalPosition(eye);
    // The look rotation needs a unit direction, hence the normalize. Eye and target both have z =
    // 0, so the view runs straight along the table, tilted down by about 34 degrees, well away
    // from the up vector, where the rotation would be undefined.
    camNode.SetLocalRotation(glm::quatLookAtLH(glm::normalize(target - eye), platform::Vec3(0, 1, 0)));
    platform::Camera* camera = camNode.AddComponent<platform::Camera>();
    camera->role = platform::Camera::kMainRole;
    camera->fieldOfView = 52;
    camera->nearClipPlane = 0.05f;
    camera->farClipPlane = 20;
    camera->backgroundColor = {0.13f, 0.16f, 0.22f, 1};
}

/// Looping confetti above the far half of the table.
inline void AddConfetti(platform::Scene& scene) {
    platform::SceneNode& c = scene.CreateNode("confetti");
    c.SetLocalPosition({0.5f, 0.3f, 0});
    auto* ps = c.AddComponent<platform::ParticleSystem>();
    // A benchmark may run for any number of frames, so the effect has to repeat to keep the
    // particle load from running out part way.
    ps->looping = true;
    ps->count = 120;
    ps->duration = 2.5f;
    ps->speed = 0.9f;
    ps->size = 0.012f;
    ps->gravity = -1.2f;
    ps->color = {1, 0.3f, 0.5f, 1};
    ps->colorB = {0.3f, 0.8f, 1, 1};
    // Started last, once all the settings above are in place.
    ps->Play();
}

/// HUD: level title, coin counter, a reset button.
inline void AddHud(platform::Scene& scene) {
    platform::SceneNode& canvasNode = scene.CreateNode("canvas");
    canvasNode.AddComponent<platform::Canvas>();
    // Makes a child of the canvas and positions it before the caller attaches an image or label.
    // Offsets point inward from the anchor: negative y from the top edge (anchor y of 1), positive
    // from the bottom (0), negative x from the right.
    auto place = [&](const char* name,
                     platform::Vec2 anchor,
                     platform::Vec2 position,
                     platform::Vec2 size) -> platform::SceneNode& {
        platform::SceneNode& n = scene.CreateNode(name, &canvasNode);
        n.AddComponent<platform::RectTransform>()->Place(anchor, position, size);
        return n;
    };
    auto* title = place("level", {0.5f, 1}, {0, -70}, {700, 120}).AddComponent<platform::UILabel>();
    title->text = "Level 1";
    title->fontSize = 84;
    title->bold = true;
    title->outlineColor = {0.05f, 0.08f, 0.15f, 0.9f};
    title->outlineWidth = 5;
    auto* pill = place("coins", {1, 1}, {-40, -60}, {300, 100}).AddComponent<platform::UIImage>();
    pill->color = {0, 0, 0, 0.35f};
    // Half of the 100 height, which makes the ends full half circles.
    pill->cornerRadius = 50;
    place("coinIcon", {1, 1}, {-245, -70}, {80, 80}).AddComponent<platform::UIImage>()->shape =
        platform::UIShape::Coin;
    auto* coins = place("coinLabel", {1, 1}, {-60, -60}, {170, 100}).AddComponent<platform::UILabel>();
    coins->text = "1250";
    coins->fontSize = 60;
    coins->bold = true;
    coins->horizontalAlign = platform::UILabel::HorizontalAlign::Right;
    auto* reset = place("reset", {0, 1}, {40, -60}, {100, 100}).AddComponent<platform::UIImage>();
    reset->shape = platform::UIShape::Circle;
    reset->color = {1, 1, 1, 0.9f};
    reset->borderWidth = 6;
    reset->borderColor = {0.1f, 0.3f, 0.7f, 1};
    auto* hint = place("hint", {0.5f, 0}, {0, 160}, {900, 120}).AddComponent<platform::UILabel>();
    hint->text = "Hold, drag to aim, release to kick";
    hint->fontSize = 52;
    hint->shadowColor = {0, 0, 0, 0.5f};
    place("hand", {0.5f, 0}, {-40, 300}, {110, 150}).AddComponent<platform::UIImage>()->shape =
        platform::UIShape::Hand;
}

/// Builds the table, a camera at the near end looking up it, a HUD and, if asked, confetti.
/// Returns the number of mesh renderers.
inline int Build(platform::Scene& scene, bool confetti) {
    // The builder lives only for this call, and nothing here clears the scene, so a second call on
    // the same scene would add a second table.
    TableBuilder table(scene);
    table.AddCabinetAndField();
    table.AddFrame();
    table.AddScoreCounters();
    table.AddGoals();
    table.AddRods();
    table.AddBallAndAimAids();
    AddCamera(scene);
    if (confetti) AddConfetti(scene);
    AddHud(scene);
    return table.MeshRenderers();
}

}  // namespace bench_scene
