/*
 * Slides the upgrade card in and out and sells kick power levels. Changes to the coins, the level
 * or the loaded save arrive as signals and lead to Refresh, which reads the player and the config
 * afresh. open_ flips as soon as a slide begins, while the screen node stays active until the
 * closing slide ends, so open_ tells where the card is heading and not whether it can be seen.
 */
#include "flow/windows/shop_window.h"

#include <cstdint>
#include <string>

#include "config/configs_manager.h"
#include "config/settings.h"
#include "flow/player.h"
#include "flow/save_manager.h"
#include "platform/core/host.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"

using RuntimeSettings::Settings;

void ShopWindow::Awake() {
    platform::SubscribeBound(Player::CoinsUpdated, this, [this](int) { Refresh(); });
    platform::SubscribeBound(Player::KickPowerUpgraded, this, [this](int) { Refresh(); });
    platform::SubscribeBound(SaveManager::PlayerDataLoaded, this, [this] { Refresh(); });
}

void ShopWindow::OnOpen() {
    if (open_) return;
    open_ = true;
    // Filled in before the screen is activated, so it does not come up with old texts.
    Refresh();
    if (screen) screen->SetActive(true);
    Slide(shownY, Settings::UI ? Settings::UI->UpgradePanelMoveInDuration : 0.5f);
}

void ShopWindow::OnClose() {
    if (!open_) return;
    open_ = false;
    Slide(hiddenY, Settings::UI ? Settings::UI->UpgradePanelMoveOutDuration : 0.5f);
}

void ShopWindow::OnBuy() {
    // The level is read after the purchase and counts from 0, so a stored level of 2 is announced
    // as 3.
    if (Player* player = Player::Instance(); player && player->BuyKickPower())
        platform::host::Announce("Kick power level " + std::to_string(player->KickPowerLevel() + 1) +
                                 " bought");
    Refresh();
}

void ShopWindow::Slide(float to, float duration) {
    if (!card) return;
    auto* rect = card->GetComponent<platform::RectTransform>();
    // The running slide is cancelled and the new one starts from the card's present height, so
    // opening or closing halfway through neither jumps nor leaves two tweens moving the card.
    GetScene().Tweens().Cancel(slide_);
    const float from = rect->anchoredPosition.y;
    platform::Ref<platform::SceneNode> cardRef = card;
    auto builder = GetScene().Tweens().Value(from, to, duration);
    builder.Ease(to == shownY ? platform::Easing::OutCirc : platform::Easing::Linear)
        .Unscaled()  // slow motion does not slow the panel
        .Owner(this)
        .OnUpdate([cardRef](float y) {
            if (cardRef) cardRef->GetComponent<platform::RectTransform>()->anchoredPosition.y = y;
        });
    // Only the closing slide switches the screen off, and it tests open_ again at its end in case
    // the shop has been opened meanwhile.
    if (to != shownY)
        builder.OnComplete([this] {
            if (screen && !open_) screen->SetActive(false);
        });
    slide_ = builder.Start();
}

void ShopWindow::Refresh() {
    const Player* player = Player::Instance();
    const UpgradesConfig* upgrades = ConfigsManager::UpgradesConfig();
    // Signals may arrive before the player or the config exists; the labels then keep their texts.
    if (!player || !upgrades) return;
    const int levels = static_cast<int>(upgrades->kickPowerLevels.size());
    const int cost = player->NextKickPowerCost();
    // In 64 bits: the level and the coins may be any int an edited save holds.
    if (levelLabel)
        levelLabel->text = "Level " + std::to_string(int64_t{player->KickPowerLevel()} + 1) + " of " +
                           std::to_string(levels);
    if (priceLabel)
        priceLabel->text = cost < 0 ? "Top level reached" : "Next level: " + std::to_string(cost) + " coins";
    if (coinsLabel) coinsLabel->text = "You have " + std::to_string(player->Coins());
    // A negative cost means there is no further level, so it must be ruled out before comparing
    // with the coins. With a cost of 300 and 120 coins the button is dead and reads "Need 180
    // more".
    const bool can = cost >= 0 && player->Coins() >= cost;
    if (buyButton) buyButton->interactable = can;
    if (buyLabel)
        buyLabel->text = cost < 0 ? "Maxed"
                         : can    ? "Buy"
                                  : "Need " + std::to_string(int64_t{cost} - player->Coins()) + " more";
}
