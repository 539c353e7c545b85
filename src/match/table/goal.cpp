/*
 * Turns a ball-layer entry into a goal signal and ignores other layers.
 */
#include "match/table/goal.h"

#include "platform/physics/collider.h"
#include "platform/physics/layers.h"

void Goal::OnTriggerEnter(platform::Collider& other) {
    static const int ballLayer = platform::Layers::NameToLayer("ball");
    if (other.layer == ballLayer) EvGoal.Fire(isPlayer);
}
