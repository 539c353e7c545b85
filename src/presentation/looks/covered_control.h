// A control that stands down while a window covers the game: it takes no press and shows
// itself dimmed, so nothing behind the fail or complete window can be rebuilt from under it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

class SceneNode;
class UIButton;

class CoveredControl : public Component {
public:
    /// Windows under which the control is inactive.
    std::vector<Ref<SceneNode>> coveringWindows;
    Ref<UIButton> button;
    /// Opacity while inactive.
    float coveredAlpha = 0.35f;

    bool Covered() const;

protected:
    void LateUpdate() override;
};
