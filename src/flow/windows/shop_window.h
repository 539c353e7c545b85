// The kick-power shop: a panel that slides up from the bottom with the UI settings' durations,
// showing the kick-power level, the next level's price and the player's coins, and buying the
// next level through Player. It cannot buy past the table's end or without the coins.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_node.h"
#include "platform/tween/tween_engine.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"

class ShopWindow : public platform::Component {
public:
    // Set by the scene.
    /// The whole screen of the shop (backdrop and card); shown while open or sliding.
    platform::Ref<platform::SceneNode> screen;
    /// The card that slides; placed by its anchored position.
    platform::Ref<platform::SceneNode> card;
    platform::Ref<platform::UILabel> levelLabel;
    platform::Ref<platform::UILabel> priceLabel;
    platform::Ref<platform::UILabel> coinsLabel;
    platform::Ref<platform::UIButton> buyButton;
    platform::Ref<platform::UILabel> buyLabel;
    /// The card's anchored y when open, and when out of sight below the screen.
    float shownY = 60;
    float hiddenY = -900;

    bool IsOpen() const { return open_; }

    /// Bound to the shop button and the close button.
    void OnOpen();
    void OnClose();
    /// Bound to the buy button.
    void OnBuy();

protected:
    void Awake() override;

private:
    void Refresh();
    void Slide(float to, float duration);
    platform::TweenId slide_ = platform::kNoTween;
    bool open_ = false;
};
