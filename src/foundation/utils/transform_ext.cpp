#include "foundation/utils/transform_ext.h"

#include "platform/core/scene_node.h"

namespace ExtensionMethods {

void ResetTransformation(SceneNode& node) {
    node.SetLocalPosition(Vec3(0, 0, 0));
    node.SetLocalRotation(Quat(1, 0, 0, 0));
    node.SetLocalScale(Vec3(1, 1, 1));
}

}  // namespace ExtensionMethods
