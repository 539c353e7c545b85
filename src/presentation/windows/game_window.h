// The in-game heads-up window: the level number and, for the first levels, the tutorial hint.
#pragma once

#include "platform/core/ref.h"
#include "platform/ui/ui_label.h"
#include "presentation/windows/simple_window.h"

class GameWindow : public SimpleWindow {
public:
    platform::Ref<platform::UILabel> label;
    platform::Ref<platform::SceneNode> tutor;

    /// `level` is the 1-based number shown; from level 4 on the hint is hidden for good.
    void Init(int level);
};
