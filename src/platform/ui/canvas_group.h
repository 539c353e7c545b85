// Fades and switches off input for a whole UI subtree (a window and all it holds).
#pragma once

#include "platform/core/component.h"

namespace platform {

class CanvasGroup : public Component {
public:
    /// Multiplies the opacity of everything at and below this node.
    float alpha = 1;
    /// False: the buttons below show as disabled and ignore presses.
    bool interactable = true;
    /// False: the pointer passes through the subtree to whatever lies beneath.
    bool blocksRaycasts = true;
};

}  // namespace platform
