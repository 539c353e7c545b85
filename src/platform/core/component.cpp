/*
 * Handles a component's enabled state, its subscriptions and its name for logs. The enabled flag
 * is stored here, but the scene runs the enable and disable steps.
 */
#include "platform/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/core/scene.h"

namespace platform {

Component::~Component() = default;

Scene& Component::GetScene() const {
    return node_->GetScene();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled || !IsAlive()) return;
    enabled_ = enabled;
    // Before Awake only the flag changes, and no callback runs.
    if (!awoken_) return;
    Scene& scene = GetScene();
    // Enabling under an inactive node also just stores the flag.
    if (enabled && node_->ActiveInHierarchy())
        scene.RunEnable(this);
    else if (!enabled)
        scene.RunDisable(this);
}

bool Component::IsActiveAndEnabled() const {
    return IsAlive() && enabled_ && awoken_ && node_->ActiveInHierarchy();
}

void Component::Bind(Subscription subscription) {
    // A dead owner would keep the subscription with nothing left to end it, so it is disposed at
    // once.
    if (!IsAlive()) {
        subscription.Dispose();
        return;
    }
    bound_.push_back(std::move(subscription));
}

std::string Component::TypeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangled text is allocated with malloc and already copied into name; freeing null after
    // a failure is harmless.
    std::free(demangled);
    // Drop any namespace: log lines name the class alone.
    if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace platform
