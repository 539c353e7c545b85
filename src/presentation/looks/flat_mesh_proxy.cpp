/*
 * Mirrors another node's renderer and local pose onto this node every late update, adding a
 * renderer at Awake if there is none.
 */
#include "presentation/looks/flat_mesh_proxy.h"

#include "platform/core/scene_node.h"
#include "platform/graphics/mesh_renderer.h"

void FlatMeshProxy::Awake() {
    if (!Node().GetComponent<MeshRenderer>()) Node().AddComponent<MeshRenderer>();
}

void FlatMeshProxy::LateUpdate() {
    MeshRenderer* mine = Node().GetComponent<MeshRenderer>();
    const SceneNode* from = source.Get();
    const MeshRenderer* theirs = from ? from->GetComponent<MeshRenderer>() : nullptr;
    if (!mine) return;
    // Being visible implies that both the source and its renderer exist, so the copies below need
    // no further null checks.
    mine->visible = theirs && from->ActiveInHierarchy();
    if (!mine->visible) return;
    // The material is read each frame: the band swaps in its own copy when it first shows.
    mine->mesh = theirs->mesh;
    mine->material = theirs->material;
    mine->sortingOrder = theirs->sortingOrder;
    Node().SetLocalPosition(from->LocalPosition());
    Node().SetLocalRotation(from->LocalRotation());
    const Vec3 s = from->LocalScale();
    // Only an exact zero is replaced: a scale of (2, 0, 3) becomes (2, 1, 3).
    Node().SetLocalScale(Vec3(s.x == 0 ? 1 : s.x, s.y == 0 ? 1 : s.y, s.z == 0 ? 1 : s.z));
}
