/*
 * Creates two thin glowing boxes under the table node, one at each end, and hands their addresses
 * to the FailReason, which then holds plain pointers to nodes the scene created. Both start
 * inactive.
 */
#include "scene/fail_marks.h"

#include "config/table_configuration.h"
#include "flow/windows/fail_reason.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/primitives.h"
#include "scene/table_world.h"

namespace scene {
namespace {

// Positions are local to the table, so a mark follows it. Each call makes its own material, named
// after the mark.
platform::SceneNode& Mark(platform::SceneNode& table,
                          const char* name,
                          platform::Vec3 at,
                          platform::Vec3 size) {
    platform::SceneNode& node = table.GetScene().CreateNode(name, &table);
    node.SetLocalPosition(at);
    platform::MaterialRef glow = platform::MakeMaterial(name, platform::Vec4(1.0f, 0.86f, 0.25f, 0.5f), 0);
    glow->unlit = true;
    node.AddComponent<platform::MeshRenderer>(platform::primitives::Box(size), glow);
    node.SetActive(false);
    return node;
}

}  // namespace

void AddFailMarks(platform::SceneNode& table, const TableConfiguration& config, FailReason& reason) {
    // Heights run from the floor F to just above the walls; a box is placed by its centre, hence
    // the halved sums.
    const float hl = config.length * 0.5f, F = config.floorHeight, top = config.height + 0.05f;
    // Just in front of the faces, so the glow is not lost in them.
    reason.wallMark = &Mark(table,
                            "wallMark",
                            platform::Vec3(0, (F + top) * 0.5f, hl - 0.004f),
                            platform::Vec3(config.width, top - F, 0.004f));
    // The opposite end from the wall mark, so the 0.004 inset changes sign to stay inside the
    // table.
    reason.goalMark = &Mark(table,
                            "goalMark",
                            platform::Vec3(0, F + kGoalMouthHeight * 0.5f, -hl + 0.004f),
                            platform::Vec3(kGoalHalfWidth * 2, kGoalMouthHeight, 0.004f));
}

}  // namespace scene
