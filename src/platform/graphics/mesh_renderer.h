// Draws a mesh with a material at its node's transform.
#pragma once

#include "platform/core/component.h"
#include "platform/graphics/material.h"
#include "platform/graphics/mesh.h"

namespace platform {

class MeshRenderer : public Component {
public:
    MeshRenderer() = default;
    MeshRenderer(MeshRef m, MaterialRef mat) : mesh(std::move(m)), material(std::move(mat)) {}

    MeshRef mesh;
    MaterialRef material;
    /// Larger draws later among transparent objects at the same depth (blob shadows under the ball).
    int sortingOrder = 0;
    /// Casts no light-independent blob; purely visual flag for the renderer.
    bool visible = true;
    /// Its node never moves and its mesh never changes: the renderer may merge it with the
    /// scene's other static opaque meshes into one draw. One that moves after all still shows
    /// right, at the cost of a merge.
    bool isStatic = false;
};

}  // namespace platform
