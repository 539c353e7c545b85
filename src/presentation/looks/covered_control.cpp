/*
 * While any covering window is active in the hierarchy, turns the button off and dims this node's
 * canvas group, and otherwise turns both on again. This is rewritten each late update, so an
 * interactable flag set elsewhere does not last.
 */
#include "presentation/looks/covered_control.h"

#include "platform/core/scene_node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/ui_button.h"

bool CoveredControl::Covered() const {
    for (const Ref<SceneNode>& w : coveringWindows)
        if (const SceneNode* node = w.Get(); node && node->ActiveInHierarchy()) return true;
    return false;
}

void CoveredControl::LateUpdate() {
    const bool covered = Covered();
    if (UIButton* b = button.Get()) b->interactable = !covered;
    if (CanvasGroup* group = Node().GetComponent<CanvasGroup>()) {
        group->alpha = covered ? coveredAlpha : 1;
        group->interactable = !covered;
    }
}
