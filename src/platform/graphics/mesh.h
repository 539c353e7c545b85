// Triangle mesh data, shared between renderers; a version number tells the
// renderer when vertices changed (deformed meshes).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"

namespace platform {

struct Mesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<uint32_t> indices;
    /// Bumped by whoever changes the vertices, so uploads happen only then.
    uint64_t version = 0;

    void MarkChanged() { ++version; }
};

using MeshRef = std::shared_ptr<Mesh>;

}  // namespace platform
