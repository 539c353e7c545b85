/*
 * Joins the scene's physics world on enable and leaves it on disable, destroy or destruction; the
 * entry_ check lets these overlap without a second removal.
 */
#include "platform/physics/collider.h"

#include "platform/core/scene.h"
#include "platform/physics/layers.h"
#include "platform/physics/rigidbody.h"

namespace platform {

Collider::~Collider() {
    if (entry_) GetScene().Physics().Remove(*this);
}

Rigidbody* Collider::AttachedRigidbody() const {
    // Looked up on each call, so no pointer can go stale.
    return Node().GetComponent<Rigidbody>();
}

const std::string& Collider::LayerName() const {
    return Layers::LayerToName(layer);
}

void Collider::OnEnable() {
    GetScene().Physics().Add(*this);
}

void Collider::OnDisable() {
    if (entry_) GetScene().Physics().Remove(*this);
}

void Collider::OnDestroy() {
    if (entry_) GetScene().Physics().Remove(*this);
}

}  // namespace platform
