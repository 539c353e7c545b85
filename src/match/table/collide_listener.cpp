/*
 * Passes each trigger entry on as a signal carrying the collider.
 */
#include "match/table/collide_listener.h"

void CollideListener::OnTriggerEnter(platform::Collider& other) {
    EvTriggerEnter.Fire(&other);
}
