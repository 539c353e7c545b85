#include "scene/fail_marks.h"

#include "config/table_configuration.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"
#include "platform/graphics/primitives.h"
#include "presentation/windows/fail_reason.h"
#include "scene/table_world.h"

namespace scene {
namespace {

SceneNode& Mark(SceneNode& table, const char* name, Vec3 at, Vec3 size) {
    SceneNode& node = table.GetScene().CreateNode(name, &table);
    node.SetLocalPosition(at);
    MaterialRef glow = MakeMaterial(name, Vec4(1.0f, 0.86f, 0.25f, 0.5f), 0);
    glow->unlit = true;
    node.AddComponent<MeshRenderer>(primitives::Box(size), glow);
    node.SetActive(false);
    return node;
}

}  // namespace

void AddFailMarks(SceneNode& table, const TableConfiguration& config, FailReason& reason) {
    const float hl = config.length * 0.5f, F = config.floorHeight, top = config.height + 0.05f;
    // Just in front of the faces, so the glow is not lost in them.
    reason.wallMark =
        &Mark(table, "wallMark", Vec3(0, (F + top) * 0.5f, hl - 0.004f), Vec3(config.width, top - F, 0.004f));
    reason.goalMark = &Mark(table,
                            "goalMark",
                            Vec3(0, F + kGoalMouthHeight * 0.5f, -hl + 0.004f),
                            Vec3(kGoalHalfWidth * 2, kGoalMouthHeight, 0.004f));
}

}  // namespace scene
