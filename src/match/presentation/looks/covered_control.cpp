/*
 * Polls the covering windows on each late update and drives both the button and the node's canvas
 * group from the answer, overwriting other changes to those flags.
 */
#include "match/presentation/looks/covered_control.h"

#include "platform/core/scene_node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_button.h"

bool CoveredControl::Covered() const {
    // One active window is enough; null references are skipped.
    for (const platform::Ref<platform::SceneNode>& w : coveringWindows)
        if (const platform::SceneNode* node = w.Get(); node && node->ActiveInHierarchy()) return true;
    return false;
}

void CoveredControl::LateUpdate() {
    const bool covered = Covered();
    if (platform::UIButton* b = button.Get()) b->interactable = !covered;
    if (platform::CanvasGroup* group = Node().GetComponent<platform::CanvasGroup>()) {
        group->alpha = covered ? coveredAlpha : 1;
        group->interactable = !covered;
    }
}
