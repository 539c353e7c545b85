// Draws the mesh of a sibling node that is scaled flat: the stretch band's node gets a zero
// scale along its thin axis, which leaves its transform singular, and such a draw shows
// nothing. The proxy copies the sibling's pose, mesh and material each late update, with a
// unit scale on that axis, and keeps the sibling's own renderer quiet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

class MeshRenderer;
class SceneNode;

class FlatMeshProxy : public Component {
public:
    /// The node whose renderer is drawn here; a sibling, so local poses match.
    Ref<SceneNode> source;

protected:
    void Awake() override;
    /// Runs after the source's own late updates (fade, deformation) when created after them.
    void LateUpdate() override;
};
