/*
 * Resets a node's local transform through its three setters.
 */
#include "foundation/utils/transform_ext.h"

#include "platform/core/scene_node.h"

namespace ExtensionMethods {

void ResetTransformation(platform::SceneNode& node) {
    node.SetLocalPosition(platform::Vec3(0, 0, 0));
    // The real part comes first, so this is the identity.
    node.SetLocalRotation(platform::Quat(1, 0, 0, 0));
    node.SetLocalScale(platform::Vec3(1, 1, 1));
}

}  // namespace ExtensionMethods
