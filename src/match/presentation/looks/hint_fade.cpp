/*
 * Eases the canvas group's alpha toward a target worked out afresh on each late update.
 */
#include "match/presentation/looks/hint_fade.h"

#include <cmath>

#include "match/presentation/looks/tutor_hint.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"

float HintFade::TargetAlpha() const {
    // Hiding is decided before the finger is looked at, so a covered or unwanted hint goes to 0
    // even during a press.
    for (const platform::Ref<platform::SceneNode>& w : coveringWindows)
        if (const platform::SceneNode* node = w.Get(); node && node->ActiveInHierarchy()) return 0;
    if (const TutorHint* hint = Node().GetComponent<TutorHint>(); hint && !hint->Wanted()) return 0;
    return GetScene().GetInput().GetMouseButton() ? heldAlpha : 1.0f;
}

void HintFade::LateUpdate() {
    platform::CanvasGroup* group = Node().GetComponent<platform::CanvasGroup>();
    if (!group) return;
    const float dt = GetScene().GetTime().unscaledDeltaTime;
    // At the default response a 0.12 s frame closes about 63% of the gap.
    const float k = response > 0 ? 1 - std::exp(-dt / response) : 1.0f;
    group->alpha += (TargetAlpha() - group->alpha) * k;
}
