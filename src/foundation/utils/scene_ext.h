// Naming and liveness helpers for components and nodes.
//
// A raw pointer to a destroyed object is only safe within the frame of its destruction (the
// scene frees it at the frame's end); past that, hold a Ref and use the Ref overloads.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_node.h"

namespace SceneExt {

/// "ClassName:: (node name)", the prefix of the save file's log lines.
std::string ComponentName(const platform::Component& component);

/// Present, not destroyed, and enabled (whatever its node's activity).
bool IsActive(const platform::Component* component);
/// Present, not destroyed, and active by its own flag (whatever its parents').
bool IsActive(const platform::SceneNode* node);
/// Present and not destroyed.
bool IsAlive(const platform::Component* component);

template <class T>
bool IsActive(const platform::Ref<T>& ref) {
    return IsActive(ref.Get());
}
template <class T>
bool IsAlive(const platform::Ref<T>& ref) {
    return ref.Get() != nullptr;
}

/// The node's component of type T, added first when it has none.
template <class T>
T* GetAddComponent(platform::SceneNode& node) {
    if (T* existing = node.GetComponent<T>()) return existing;
    return node.AddComponent<T>();
}

}  // namespace SceneExt
