// A pressable area: its node's rectangle takes taps and reports clicks.
//
// The button needs no graphic to be hit. The renderer tints the UIImage on the
// button's node with CurrentTint(), so a press shows.
#pragma once

#include <functional>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/subject.h"

namespace platform {

class Scene;

class UIButton : public Component {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    /// Fires when a press that began on the button is released on it, or on a programmatic press.
    Subject<Unit> onClick;
    /// Fires after any button's click (a click sound listens here).
    static inline Subject<Unit> anyClick;
    /// False: the button ignores the pointer (it lets it through) and shows as disabled.
    bool interactable = true;

    Vec4 normalColor{1, 1, 1, 1};
    Vec4 highlightedColor{0.92f, 0.92f, 0.92f, 1};
    Vec4 pressedColor{0.75f, 0.75f, 0.75f, 1};
    Vec4 disabledColor{0.7f, 0.7f, 0.7f, 0.5f};

    /// Calls `callback` on every click for as long as the button lives (a scene binding).
    void AddListener(std::function<void()> callback) {
        Bind(onClick.Subscribe([cb = std::move(callback)](const Unit&) { cb(); }));
    }

    /// Active, enabled, interactable, and every canvas group above lets it take input
    /// inside an active canvas.
    bool IsInteractable() const;

    State CurrentState() const;
    Vec4 CurrentTint() const;

private:
    friend class UIEventSystem;
    bool hovered_ = false;
    bool pressed_ = false;
};

/// The button at a path of node names, "<window>/<button>": the first segment names a root
/// node or, failing that, any node (depth first); each further segment a descendant of the
/// previous one. Inactive nodes are found too. nullptr when a name is missing or the last
/// node has no button.
UIButton* FindButton(const Scene& scene, std::string_view path);

}  // namespace platform
