/*
 * Reports whose goal was entered, ignoring colliders outside the ball's layer.
 */
#include "table/goal.h"

#include "platform/physics/collider.h"
#include "platform/physics/layers.h"

void Goal::OnTriggerEnter(Collider& other) {
    static const int ballLayer = Layers::NameToLayer("ball");
    if (other.layer == ballLayer) EvGoal.Fire(isPlayer);
}
