// A control that stands down while a window covers the game: it takes no press and shows
// itself dimmed, so nothing behind the fail or complete window can be rebuilt from under it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class SceneNode;
class UIButton;
}  // namespace platform

class CoveredControl : public platform::Component {
public:
    /// Windows under which the control is inactive.
    std::vector<platform::Ref<platform::SceneNode>> coveringWindows;
    platform::Ref<platform::UIButton> button;
    /// Opacity while inactive.
    float coveredAlpha = 0.35f;

    bool Covered() const;

protected:
    void LateUpdate() override;
};
