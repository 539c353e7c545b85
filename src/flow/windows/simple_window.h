// A window of the UI: shown exactly while its node is active; reports its "next" button.
#pragma once

#include "foundation/signals/signal.h"
#include "platform/core/component.h"
#include "platform/core/scene_node.h"

class SimpleWindow : public platform::Component {
public:
    /// This window's own "next" channel.
    Signal<> EvNext;

    /// The node's own active flag, even when a parent is inactive.
    bool IsShown() const { return Node().ActiveSelf(); }
    void Show() { Node().SetActive(true); }
    void Hide() { Node().SetActive(false); }
    /// Bound to the window's next button.
    void OnNext();
};
