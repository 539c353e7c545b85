#include "scene/table_world.h"

#include <algorithm>

#include "config/scene_values.h"
#include "config/table_configuration.h"
#include "match/table/goal.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/primitives.h"
#include "scene/physics_parts.h"

namespace scene {
namespace {

using platform::primitives::Append;
using platform::primitives::Place;

/// A solid box, centred at `at` in its parent's axes. It draws nothing: the dressing shows
/// the table, thinner where the handles must pass.
platform::SceneNode& Block(platform::SceneNode& parent,
                           const char* name,
                           platform::Vec3 size,
                           platform::Vec3 at,
                           float restitution,
                           const char* layer = nullptr) {
    platform::SceneNode& node = parent.GetScene().CreateNode(name, &parent);
    node.SetLocalPosition(at);
    physics_parts::SolidBox(node, size, restitution, layer);
    return node;
}

/// An end wall at z = side * (L/2 + T/2), as three pieces around the goal mouth.
platform::SceneNode& EndWall(platform::SceneNode& parent,
                             const char* name,
                             float side,
                             const TableConfiguration& c,
                             float restitution,
                             const char* layer) {
    platform::SceneNode& wall = parent.GetScene().CreateNode(name, &parent);
    const float T = kWallThickness;
    const float bottom = c.floorHeight - T;
    const float top = c.height + 0.05f;
    wall.SetLocalPosition(platform::Vec3(0, 0, side * (c.length * 0.5f + T * 0.5f)));
    // Each post runs from the mouth into the side wall, so the corners are closed.
    const float postWidth = c.width * 0.5f + T - kGoalHalfWidth;
    const float postX = kGoalHalfWidth + postWidth * 0.5f;
    const platform::Vec3 post(postWidth, top - bottom, T);
    Block(wall, "left", post, platform::Vec3(-postX, (top + bottom) * 0.5f, 0), restitution, layer);
    Block(wall, "right", post, platform::Vec3(postX, (top + bottom) * 0.5f, 0), restitution, layer);
    const float lintelBottom = c.floorHeight + kGoalMouthHeight;
    Block(wall,
          "lintel",
          platform::Vec3(kGoalHalfWidth * 2, top - lintelBottom, T),
          platform::Vec3(0, (top + lintelBottom) * 0.5f, 0),
          restitution,
          layer);
    return wall;
}

/// The goal's trigger fills the mouth's tunnel through the end wall; a back wall closes it.
Goal* GoalAt(
    platform::SceneNode& parent, const char* name, float side, bool isPlayer, const TableConfiguration& c) {
    const float T = kWallThickness;
    platform::SceneNode& node = parent.GetScene().CreateNode(name, &parent);
    node.SetLocalPosition(
        platform::Vec3(0, c.floorHeight + kGoalMouthHeight * 0.5f, side * (c.length * 0.5f + T * 0.6f)));
    physics_parts::TriggerBox(
        node, platform::Vec3(kGoalHalfWidth * 2, kGoalMouthHeight, T * 0.8f), platform::Vec3(0));
    auto* goal = node.AddComponent<Goal>();
    goal->isPlayer = isPlayer;
    Block(parent,
          isPlayer ? "playerGoalBack" : "opponentGoalBack",
          platform::Vec3(kGoalHalfWidth * 2 + 0.1f, 0.3f, T),
          platform::Vec3(0, c.floorHeight, side * (c.length * 0.5f + T * 1.5f)),
          0.2f);
    return goal;
}

// The dressing: what the player sees of the table, one merged mesh per material.

/// Depth of the goal box behind the mouth, inside the end wall's thickness.
constexpr float kGoalDepth = kWallThickness - 0.025f;

/// A mesh that grows from boxes and flat quads.
struct Sheet {
    platform::MeshRef mesh = std::make_shared<platform::Mesh>();

    void Box(platform::Vec3 min, platform::Vec3 max) {
        Append(*mesh, *platform::primitives::Box(max - min), Place((min + max) * 0.5f));
    }
    void Rounded(platform::Vec3 min, platform::Vec3 max, float radius) {
        Append(*mesh, *platform::primitives::RoundedBox(max - min, radius, 1), Place((min + max) * 0.5f));
    }
    /// A quad on the floor (facing up) between two corners in x and z, at height y.
    void Floor(float x0, float z0, float x1, float z1, float y) {
        Append(*mesh,
               *kQuad,
               Place(platform::Vec3((x0 + x1) * 0.5f, y, (z0 + z1) * 0.5f),
                     platform::Vec3(0),
                     platform::Vec3(x1 - x0, 1, z1 - z0)));
    }
    /// A quad at z facing along `facing` (+1 or -1), spanning x0..x1 and y0..y1.
    void FacingZ(float z, float facing, float x0, float x1, float y0, float y1) {
        Append(*mesh,
               *kQuad,
               Place(platform::Vec3((x0 + x1) * 0.5f, (y0 + y1) * 0.5f, z),
                     platform::Vec3(facing * 90, 0, 0),
                     platform::Vec3(x1 - x0, 1, y1 - y0)));
    }
    /// A quad at x facing along `facing` (+1 or -1), spanning z0..z1 and y0..y1.
    void FacingX(float x, float facing, float z0, float z1, float y0, float y1) {
        Append(*mesh,
               *kQuad,
               Place(platform::Vec3(x, (y0 + y1) * 0.5f, (z0 + z1) * 0.5f),
                     platform::Vec3(0, 0, -facing * 90),
                     platform::Vec3(y1 - y0, 1, z1 - z0)));
    }
    void Ring(float x, float z, float y, float radius, float width, float start = 0, float sweep = 360) {
        Append(*mesh,
               *platform::primitives::Ring(radius - width * 0.5f,
                                           radius + width * 0.5f,
                                           48,
                                           platform::primitives::Axis::Y,
                                           start,
                                           sweep),
               Place(platform::Vec3(x, y, z)));
    }
    void Spot(float x, float z, float y, float radius) {
        Append(*mesh,
               *platform::primitives::Disc(radius, 20, platform::primitives::Axis::Y),
               Place(platform::Vec3(x, y, z)));
    }

    static inline const platform::MeshRef kQuad = platform::primitives::Grid(1, 1);
};

void Draw(platform::SceneNode& parent,
          const char* name,
          const Sheet& sheet,
          const platform::MaterialRef& material) {
    platform::SceneNode& node = parent.GetScene().CreateNode(name, &parent);
    // The table and the room stand still: drawn merged, in one call.
    node.AddComponent<platform::MeshRenderer>(sheet.mesh, material)->isStatic = true;
}

/// Mown stripes, one per rod lane, and the white markings of a football pitch.
void Pitch(platform::SceneNode& root, const TableConfiguration& c, const looks::MatchMaterials& m) {
    const float hw = c.width * 0.5f, hl = c.length * 0.5f, F = c.floorHeight;
    Sheet a, b, lines;
    constexpr int kStripes = 8;
    for (int i = 0; i < kStripes; ++i) {
        const float z0 = -hl + c.length * static_cast<float>(i) / kStripes;
        (i % 2 ? b : a).Floor(-hw, z0, hw, z0 + c.length / kStripes, F + 0.0002f);
    }
    const float y = F + 0.0005f, w = 0.008f;
    const float ex = hw - 0.025f, ez = hl - 0.02f;  // the touch and goal lines
    auto hLine = [&](float z, float x0, float x1) {
        lines.Floor(x0 - w * 0.5f, z - w * 0.5f, x1 + w * 0.5f, z + w * 0.5f, y);
    };
    auto vLine = [&](float x, float z0, float z1) { lines.Floor(x - w * 0.5f, z0, x + w * 0.5f, z1, y); };
    hLine(-ez, -ex, ex);
    hLine(ez, -ex, ex);
    vLine(-ex, -ez, ez);
    vLine(ex, -ez, ez);
    hLine(0, -ex, ex);
    lines.Ring(0, 0, y, 0.13f, w);
    lines.Spot(0, 0, y, 0.012f);
    for (float side : {-1.0f, 1.0f}) {
        const float goalLine = side * ez;
        // Penalty box, goal box, the spot and the arc outside the box.
        const float box = 0.2f, boxHalf = 0.28f, small = 0.075f, smallHalf = 0.17f;
        hLine(goalLine - side * box, -boxHalf, boxHalf);
        vLine(-boxHalf, std::min(goalLine, goalLine - side * box), std::max(goalLine, goalLine - side * box));
        vLine(boxHalf, std::min(goalLine, goalLine - side * box), std::max(goalLine, goalLine - side * box));
        hLine(goalLine - side * small, -smallHalf, smallHalf);
        vLine(-smallHalf,
              std::min(goalLine, goalLine - side * small),
              std::max(goalLine, goalLine - side * small));
        vLine(smallHalf,
              std::min(goalLine, goalLine - side * small),
              std::max(goalLine, goalLine - side * small));
        const float spot = goalLine - side * 0.14f;
        lines.Spot(0, spot, y, 0.008f);
        // Angles run from +x toward -z: toward the middle of the pitch is 90 at the far end.
        lines.Ring(0, spot, y, 0.12f, w, side > 0 ? 30.0f : 210.0f, 120);
        for (float cx : {-1.0f, 1.0f}) {
            // Corner arcs, a quarter each, opening toward the pitch.
            const float start = side > 0 ? (cx > 0 ? 90.0f : 0.0f) : (cx > 0 ? 180.0f : 270.0f);
            lines.Ring(cx * ex, goalLine, y, 0.03f, w, start, 90);
        }
    }
    Draw(root, "pitch", a, m.floor);
    Draw(root, "pitchStripes", b, m.floorStripe);
    Draw(root, "markings", lines, m.lines);
}

/// The room round the table: a floor with a rug under the table, and the far wall behind the
/// opponent's end with a skirting board and bunting.
void Room(platform::SceneNode& root, float floorY, const looks::MatchMaterials& m) {
    Sheet floor, rug, wall, panel, trim, blue, red, white;
    // The floor rings the rug rather than running under it: a software rasteriser pays for
    // every covered pixel, hidden or not.
    const float rx = 1.1f, rz = 1.5f;
    floor.Floor(-7, -7, 7, -rz, floorY);
    floor.Floor(-7, rz, 7, 2.1f, floorY);
    floor.Floor(-7, -rz, -rx, rz, floorY);
    floor.Floor(rx, -rz, 7, rz, floorY);
    rug.Floor(-rx, -rz, rx, rz, floorY);
    const float wallZ = 2.1f;
    wall.FacingZ(wallZ, -1, -7, 7, floorY + 0.42f, 5);
    trim.FacingZ(wallZ - 0.03f, -1, -7, 7, floorY, floorY + 0.16f);
    // Panelling on the lower wall under a rail.
    panel.FacingZ(wallZ, -1, -7, 7, floorY + 0.16f, floorY + 0.42f);
    trim.FacingZ(wallZ - 0.03f, -1, -7, 7, floorY + 0.42f, floorY + 0.46f);
    // Bunting across the wall: a sagging string of flags in the teams' colours and white.
    const float string = floorY + 0.78f;
    int i = 0;
    for (float x = -3.0f; x <= 3.0f; x += 0.17f, ++i) {
        Sheet& flag = i % 3 == 0 ? blue : i % 3 == 1 ? white : red;
        const float sag = 0.12f * (1 - (x / 3) * (x / 3));
        auto pennant = std::make_shared<platform::Mesh>();
        const float z = wallZ - 0.05f;
        pennant->positions = {
            {x - 0.065f, string - sag, z}, {x + 0.065f, string - sag, z}, {x, string - sag - 0.13f, z}};
        pennant->normals.assign(3, platform::Vec3(0, 0, -1));
        pennant->uvs.assign(3, platform::Vec2(0));
        pennant->indices = {0, 1, 2};
        Append(*flag.mesh, *pennant);
    }
    Draw(root, "roomFloor", floor, m.room);
    Draw(root, "rug", rug, m.rug);
    Draw(root, "roomWall", wall, m.roomWall);
    Draw(root, "roomPanel", panel, m.rug);
    Draw(root, "roomTrim", trim, m.rail);
    Draw(root, "pennantPlayer", blue, m.playerMan);
    Draw(root, "pennantOpponent", red, m.opponentMan);
    Draw(root, "pennantWhite", white, m.goalFrame);
}

/// Side walls thin enough for the handles to clear them, thick end walls that hold the goal
/// boxes, varnished rails on top, the cabinet and its legs below, and the room's floor.
void Cabinet(platform::SceneNode& root, const TableConfiguration& c, const looks::MatchMaterials& m) {
    const float hw = c.width * 0.5f, hl = c.length * 0.5f, F = c.floorHeight, T = kWallThickness;
    const float top = c.height + 0.05f, t = 0.045f, outer = hw + t, ends = hl + T;
    const float gx = kGoalHalfWidth;
    Sheet wood, rails, body;
    for (float s : {-1.0f, 1.0f}) {
        wood.Box(platform::Vec3(s > 0 ? hw : -outer, F - 0.01f, -ends),
                 platform::Vec3(s > 0 ? outer : -hw, top, ends));
        rails.Rounded(platform::Vec3(s > 0 ? hw - 0.008f : -outer - 0.012f, top - 0.004f, -ends - 0.012f),
                      platform::Vec3(s > 0 ? outer + 0.012f : -hw + 0.008f, top + 0.026f, ends + 0.012f),
                      0.01f);
        // End walls either side of the goal box, the panel over its mouth and its back.
        const float z0 = s > 0 ? hl : -ends, z1 = s > 0 ? ends : -hl;
        for (float x : {-1.0f, 1.0f}) {
            wood.Box(platform::Vec3(x > 0 ? gx : -hw, F - 0.01f, z0),
                     platform::Vec3(x > 0 ? hw : -gx, top, z1));
            rails.Rounded(
                platform::Vec3(x > 0 ? gx - 0.004f : -hw, top - 0.004f, z0 - (s > 0 ? 0.008f : 0.012f)),
                platform::Vec3(x > 0 ? hw : -gx + 0.004f, top + 0.026f, z1 + (s > 0 ? 0.012f : 0.008f)),
                0.01f);
        }
        const float face = s * hl, back = s * (hl + kGoalDepth);
        wood.Box(platform::Vec3(-gx, F + kGoalMouthHeight, std::min(face, face + s * 0.02f)),
                 platform::Vec3(gx, top, std::max(face, face + s * 0.02f)));
        wood.Box(platform::Vec3(-gx, F - 0.01f, std::min(back, s * ends)),
                 platform::Vec3(gx, top, std::max(back, s * ends)));
        rails.Rounded(platform::Vec3(-gx - 0.01f, top - 0.004f, std::min(back, s * (ends + 0.012f))),
                      platform::Vec3(gx + 0.01f, top + 0.026f, std::max(back, s * (ends + 0.012f))),
                      0.01f);
    }
    // The body under the pitch, and four legs down to the room's floor.
    const float legBottom = F - 0.85f;
    // Only its outer faces: the top lies under the pitch.
    const float bodyTop = F - 0.01f, bodyBottom = F - 0.2f, bodyEnd = ends + 0.02f;
    for (float s : {-1.0f, 1.0f}) {
        body.FacingX(s * outer, s, -bodyEnd, bodyEnd, bodyBottom, bodyTop);
        body.FacingZ(s * bodyEnd, s, -outer, outer, bodyBottom, bodyTop);
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            body.Box(platform::Vec3(
                         sx * outer - (sx > 0 ? 0.08f : 0), legBottom, sz * ends - (sz > 0 ? 0.08f : 0)),
                     platform::Vec3(
                         sx * outer + (sx < 0 ? 0.08f : 0), F - 0.2f, sz * ends + (sz < 0 ? 0.08f : 0)));
    Draw(root, "walls", wood, m.wall);
    Draw(root, "rails", rails, m.rail);
    Draw(root, "cabinet", body, m.cabinet);
    Room(root, legBottom, m);
}

/// Each goal: a dark box behind the mouth, open at the top under a net, framed in white.
void Goals(platform::SceneNode& root, const TableConfiguration& c, const looks::MatchMaterials& m) {
    const float hl = c.length * 0.5f, F = c.floorHeight, top = c.height + 0.05f;
    const float gx = kGoalHalfWidth, mouthTop = F + kGoalMouthHeight;
    Sheet inside, frame, net;
    for (float s : {-1.0f, 1.0f}) {
        const float front = s * hl, back = s * (hl + kGoalDepth);
        const float zMin = std::min(front, back), zMax = std::max(front, back);
        // Inner faces, seen from within the box: floor, back and sides.
        inside.Floor(-gx, zMin, gx, zMax, F + 0.0002f);
        inside.FacingZ(back - s * 0.001f, -s, -gx, gx, F, top);
        inside.FacingX(-gx + 0.001f, 1, zMin, zMax, F, top);
        inside.FacingX(gx - 0.001f, -1, zMin, zMax, F, top);
        // Posts and crossbar round the mouth, on the pitch side of the wall.
        const float p = 0.012f, z0 = front - s * 0.004f, z1 = front + s * 0.008f;
        frame.Rounded(platform::Vec3(-gx - p, F, std::min(z0, z1)),
                      platform::Vec3(-gx, mouthTop + p, std::max(z0, z1)),
                      0.004f);
        frame.Rounded(platform::Vec3(gx, F, std::min(z0, z1)),
                      platform::Vec3(gx + p, mouthTop + p, std::max(z0, z1)),
                      0.004f);
        frame.Rounded(platform::Vec3(-gx - p, mouthTop, std::min(z0, z1)),
                      platform::Vec3(gx + p, mouthTop + p, std::max(z0, z1)),
                      0.004f);
        // The net: a lattice over the open top and in front of the back wall.
        const float cord = 0.0025f, mesh = 0.03f;
        for (float x = -gx; x <= gx + 1e-4f; x += mesh) {
            net.Box(platform::Vec3(x - cord, top - cord, zMin), platform::Vec3(x + cord, top, zMax));
            net.Box(platform::Vec3(x - cord, F, back - s * 0.006f - cord),
                    platform::Vec3(x + cord, top, back - s * 0.006f + cord));
        }
        for (float z = zMin; z <= zMax + 1e-4f; z += mesh * 1.1f)
            net.Box(platform::Vec3(-gx, top - cord, z - cord), platform::Vec3(gx, top, z + cord));
        for (float y = F + mesh; y < top; y += mesh)
            net.Box(platform::Vec3(-gx, y - cord, back - s * 0.006f - cord),
                    platform::Vec3(gx, y + cord, back - s * 0.006f + cord));
    }
    Draw(root, "goalBoxes", inside, m.goal);
    Draw(root, "goalFrames", frame, m.goalFrame);
    Draw(root, "goalNets", net, m.net);
}

}  // namespace

TableWorld BuildTableWorld(platform::SceneNode& table,
                           const TableConfiguration& c,
                           const BallPhysics& ball,
                           const looks::MatchMaterials& materials) {
    const float T = kWallThickness;
    TableWorld world;
    platform::SceneNode& root = table.GetScene().CreateNode("world", &table);
    // The floor runs under both goals.
    world.floor = &Block(root,
                         "floor",
                         platform::Vec3(c.width + 2 * T, T, c.length + 4 * T),
                         platform::Vec3(0, c.floorHeight - T * 0.5f, 0),
                         0);
    const float wallBottom = c.floorHeight - T;
    const float wallTop = c.height + 0.05f;
    for (float side : {-1.0f, 1.0f})
        Block(root,
              side < 0 ? "sideWallMinusX" : "sideWallPlusX",
              platform::Vec3(T, wallTop - wallBottom, c.length + 2 * T),
              platform::Vec3(side * (c.width * 0.5f + T * 0.5f), (wallTop + wallBottom) * 0.5f, 0),
              ball.wallRestitution,
              "wall");
    world.playerEndWall = &EndWall(root, "playerEndWall", -1, c, ball.wallRestitution, "wall");
    world.opponentEndWall = &EndWall(root, "opponentEndWall", 1, c, ball.wallRestitution, "wallOpponent");
    world.playerGoal = GoalAt(root, "playerGoal", -1, true, c);
    world.opponentGoal = GoalAt(root, "opponentGoal", 1, false, c);

    platform::SceneNode& dressing = table.GetScene().CreateNode("dressing", &root);
    Pitch(dressing, c, materials);
    Cabinet(dressing, c, materials);
    Goals(dressing, c, materials);
    return world;
}

}  // namespace scene
