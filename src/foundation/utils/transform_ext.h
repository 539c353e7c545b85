// Node transform helpers.
#pragma once

namespace platform {
class SceneNode;
}  // namespace platform

namespace ExtensionMethods {

/// Back to the parent's origin: position (0, 0, 0), no rotation, scale (1, 1, 1), in this order.
void ResetTransformation(platform::SceneNode& node);

}  // namespace ExtensionMethods
