/*
 * Passes each entering collider's address on to the event's subscribers, unfiltered.
 */
#include "table/collide_listener.h"

void CollideListener::OnTriggerEnter(Collider& other) { EvTriggerEnter.Fire(&other); }
