// The physics pieces the match's templates and static world are made of, in one place.
#pragma once

#include "platform/core/math.h"

class Rigidbody;
class SceneNode;
struct BallPhysics;

namespace scene::physics_parts {

/// The ball's body: a sphere of radius 0.5 before the node's scale, on the layer "ball".
void BallBody(SceneNode& node, const BallPhysics& p);
Rigidbody* RigidbodyOf(SceneNode& node);
/// A trigger box of this size, centred at `center` in the node's axes.
void TriggerBox(SceneNode& node, Vec3 size, Vec3 center);
void TriggerSphere(SceneNode& node, float radius);
/// A solid box centred on the node; `layer` may be null for the default layer.
void SolidBox(SceneNode& node, Vec3 size, float restitution, const char* layer);

}  // namespace scene::physics_parts
