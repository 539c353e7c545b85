// Greys a candy button out while it takes no press (the shop's "Need 8 more"): a flat grey
// face and lip and a fainter caption, so it no longer reads as a live button. The button's
// own tint stays neutral then; this look owns the colours.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {
class UIButton;
class UIImage;
class UILabel;
}  // namespace platform

class DisabledLook : public platform::Component {
public:
    platform::Ref<platform::UIButton> button;
    platform::Ref<platform::UIImage> face;
    platform::Ref<platform::UIImage> lip;
    /// May be null (a button without a caption).
    platform::Ref<platform::UILabel> caption;
    platform::Vec4 greyFace{0.40f, 0.42f, 0.47f, 1};
    platform::Vec4 greyLip{0.25f, 0.26f, 0.30f, 1};
    platform::Vec4 greyCaption{1, 1, 1, 0.55f};

protected:
    void Start() override;
    void LateUpdate() override;

private:
    platform::Vec4 liveFace_{1, 1, 1, 1};
    platform::Vec4 liveLip_{1, 1, 1, 1};
    platform::Vec4 liveCaption_{1, 1, 1, 1};
};
