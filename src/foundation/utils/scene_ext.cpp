/*
 * Builds log names and answers liveness questions; the checks run from null to destroyed to the
 * object's own flag, so the flag is read only on a live object.
 */
#include "foundation/utils/scene_ext.h"

namespace SceneExt {

std::string ComponentName(const platform::Component& component) {
    return component.TypeName() + ":: (" + component.Node().Name() + ")";
}

bool IsActive(const platform::Component* component) {
    return component && component->IsAlive() && component->Enabled();
}

bool IsActive(const platform::SceneNode* node) {
    return node && node->IsAlive() && node->ActiveSelf();
}

bool IsAlive(const platform::Component* component) {
    return component && component->IsAlive();
}

}  // namespace SceneExt
