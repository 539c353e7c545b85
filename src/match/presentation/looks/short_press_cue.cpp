/*
 * Times each press from the mouse-down event to the release event and calls Trigger when a lifted
 * finger held for less than minHold. LateUpdate counts left_ down and turns it into opacity; a
 * kick zeroes it.
 */
#include "match/presentation/looks/short_press_cue.h"

#include "match/presentation/touch_controller.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"

void ShortPressCue::Awake() {
    platform::SubscribeBound(
        TouchController::EvMouseDown, this, [this] { downAt_ = GetScene().GetClock().Now(); });
    platform::SubscribeBound(TouchController::EvMouseRelease, this, [this] {
        // A lifted finger, not a drag up past the release height (that gives the aim up on purpose).
        const bool lifted = !GetScene().GetInput().GetMouseButton();
        if (lifted && downAt_ >= 0 && GetScene().GetClock().Now() - downAt_ < minHold) Trigger();
        // A negative time means no press is pending.
        downAt_ = -1;
    });
    platform::SubscribeBound(TouchController::EvKick, this, [this](float) { left_ = 0; });
}

void ShortPressCue::LateUpdate() {
    if (left_ > 0) left_ -= GetScene().GetTime().unscaledDeltaTime;
    if (platform::CanvasGroup* group = Node().GetComponent<platform::CanvasGroup>()) {
        // Opaque until fadeFor seconds remain, then a linear fade: half of fadeFor left gives 0.5.
        const float a = left_ <= 0 ? 0 : left_ >= fadeFor ? 1 : left_ / fadeFor;
        group->alpha = a;
        group->blocksRaycasts = false;
    }
}
