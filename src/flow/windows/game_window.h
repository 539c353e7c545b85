// The in-game heads-up window: the level number and, on levels whose data gives one, the hint.
#pragma once

#include <string>

#include "flow/windows/simple_window.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_label.h"

class GameWindow : public SimpleWindow {
public:
    platform::Ref<platform::UILabel> label;
    platform::Ref<platform::SceneNode> tutor;

    /// `level` is the 1-based number shown; the hint shows when the level has one.
    void Init(int level, bool hint);
    /// The same with the label's whole text, for a level with no number (the daily level).
    void Init(const std::string& title, bool hint);
};
