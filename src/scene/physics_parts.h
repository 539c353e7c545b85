// The physics pieces the match's templates and static world are made of, in one place.
#pragma once

#include "platform/core/math.h"

namespace platform {
class Rigidbody;
class SceneNode;
}  // namespace platform
struct BallPhysics;

namespace scene::physics_parts {

/// The ball's body: a sphere of radius 0.5 before the node's scale, on the layer "ball".
void BallBody(platform::SceneNode& node, const BallPhysics& p);
platform::Rigidbody* RigidbodyOf(platform::SceneNode& node);
/// A trigger box of this size, centred at `center` in the node's axes.
void TriggerBox(platform::SceneNode& node, platform::Vec3 size, platform::Vec3 center);
void TriggerSphere(platform::SceneNode& node, float radius);
/// A solid box centred on the node; `layer` may be null for the default layer.
void SolidBox(platform::SceneNode& node, platform::Vec3 size, float restitution, const char* layer);

}  // namespace scene::physics_parts
