/*
 * Takes the colours found at Start as the live look, then on each late update writes either those
 * or the grey set, depending on the button's interactable flag.
 */
#include "match/presentation/looks/disabled_look.h"

#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"

void DisabledLook::Start() {
    // Live colours must be in place before this runs, because LateUpdate overwrites later changes.
    if (const platform::UIImage* f = face.Get()) liveFace_ = f->color;
    if (const platform::UIImage* l = lip.Get()) liveLip_ = l->color;
    if (const platform::UILabel* c = caption.Get()) liveCaption_ = c->color;
    // The face's colour says it all; the button's disabled tint would only make it see-through.
    if (platform::UIButton* b = button.Get()) b->disabledColor = platform::Vec4(1, 1, 1, 1);
}

void DisabledLook::LateUpdate() {
    const platform::UIButton* b = button.Get();
    // Without a button the look stays live.
    const bool greyed = b && !b->interactable;
    if (platform::UIImage* f = face.Get()) f->color = greyed ? greyFace : liveFace_;
    if (platform::UIImage* l = lip.Get()) l->color = greyed ? greyLip : liveLip_;
    if (platform::UILabel* c = caption.Get()) c->color = greyed ? greyCaption : liveCaption_;
}
