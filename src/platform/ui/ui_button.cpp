/*
 * Decides whether a button can take input, which state and tint it shows, and finds buttons by
 * path. The tint follows from CurrentState, which asks IsInteractable first and only then looks at
 * the hover and press flags that UIEventSystem sets.
 */
#include "platform/ui/ui_button.h"

#include <string>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"

namespace platform {

bool UIButton::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    for (const SceneNode* n = &Node(); n; n = n->Parent()) {
        // Groups on the button's own node count too, and a disabled group component is ignored.
        if (const CanvasGroup* g = n->GetComponent<CanvasGroup>(); g && g->Enabled())
            if (!g->interactable || !g->blocksRaycasts) return false;
        // The nearest canvas ends the climb, so groups above a nested canvas have no say.
        if (const Canvas* c = n->GetComponent<Canvas>()) return c->IsActiveAndEnabled();
    }
    return false;  // under no canvas: nothing can reach it
}

UIButton::State UIButton::CurrentState() const {
    // Disabled comes first, so a flag still set from an earlier frame cannot make a blocked button
    // look pressed.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

Vec4 UIButton::CurrentTint() const {
    switch (CurrentState()) {
        case State::Normal:
            return normalColor;
        case State::Highlighted:
            return highlightedColor;
        case State::Pressed:
            return pressedColor;
        case State::Disabled:
            return disabledColor;
    }
    return normalColor;
}

namespace {

SceneNode* FindAnywhere(const Scene& scene, const std::string& name) {
    // All roots are checked before any subtree, so a root wins over a nested node of the same name
    // under an earlier root.
    for (int i = 0; i < scene.RootCount(); ++i)
        if (scene.GetRoot(i)->Name() == name) return scene.GetRoot(i);
    for (int i = 0; i < scene.RootCount(); ++i)
        if (SceneNode* found = scene.GetRoot(i)->FindChild(name)) return found;
    return nullptr;
}

}  // namespace

UIButton* FindButton(const Scene& scene, std::string_view path) {
    SceneNode* node = nullptr;
    size_t start = 0;
    // The <= lets a trailing slash produce one more, empty segment: "Window/" has size 7, start
    // becomes 7, and the lookup returns nullptr.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string name(path.substr(start, end - start));
        if (name.empty()) return nullptr;
        node = node ? node->FindChild(name) : FindAnywhere(scene, name);
        if (!node) return nullptr;
        start = end + 1;
    }
    return node ? node->GetComponent<UIButton>() : nullptr;
}

}  // namespace platform
