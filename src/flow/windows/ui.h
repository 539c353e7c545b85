// Scene helpers of the UI: the reset control, a self-hiding node, and an invisible hit area.
#pragma once

#include "platform/core/component.h"
#include "platform/core/scene_node.h"
#include "platform/ui/ui_graphic.h"

class UI : public platform::Component {
public:
    /// Bound to the reset control: normal speed, then a fresh table and ball on the next frame.
    void OnReset();
};

class DisableOnComplete : public platform::Component {
public:
    void OnComplete() { Node().SetActive(false); }
};

/// Takes the pointer like an image but draws nothing.
class NonDrawingGraphic : public platform::UIGraphic {
public:
    NonDrawingGraphic() { raycastTarget = true; }
};
