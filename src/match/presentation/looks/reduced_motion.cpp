/*
 * Polls the preference on each late update; clearing it restores the blend time but does not
 * switch the confetti back on.
 */
#include "match/presentation/looks/reduced_motion.h"

#include "platform/camera/camera_brain.h"
#include "platform/core/scene.h"

void ReducedMotion::LateUpdate() {
    const bool reduced = GetScene().GetInput().screen.reducedMotion;
    if (platform::CameraBrain* b = brain.Get()) b->blendTime = reduced ? 0 : blendTime;
    if (platform::SceneNode* c = confetti.Get(); c && reduced && c->ActiveSelf()) c->SetActive(false);
}
