// Node transform helpers.
#pragma once

class SceneNode;

namespace ExtensionMethods {

/// Back to the parent's origin: position (0, 0, 0), no rotation, scale (1, 1, 1), in this order.
void ResetTransformation(SceneNode& node);

}  // namespace ExtensionMethods
