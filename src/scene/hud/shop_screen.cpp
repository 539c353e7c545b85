/*
 * Builds the kick power shop: a window component on its own node, the button that opens it, and a
 * hidden screen with the card. The function only lays out nodes and hands their pointers to the
 * component, whose OnOpen, OnBuy and OnClose the buttons call. The callbacks keep a raw pointer to
 * that component, so it must outlive the buttons.
 */
#include "flow/windows/shop_window.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

using namespace hud_parts;

// The card slides up from below the screen; its opener waits under the coin counter.
void BuildShopScreen(platform::Scene& scene, platform::SceneNode& root, Hud& hud) {
    // The component sits on its own node beside the screen, so switching the screen off at the end
    // leaves this node active.
    ShopWindow* shop = WindowNode(scene, root, "shop").AddComponent<ShopWindow>();
    hud.shopView = shop;

    // Button places by centre: 36 of margin plus 135, half the width of 270, puts the right edge
    // 36 in from the corner.
    platform::UIButton* opener = Button(scene,
                                        *hud.menuButtons,
                                        "shop",
                                        "\xE2\x9A\xA1 Kick power",
                                        {1, 1},
                                        {-36 - 135, -96 - kMinHit - kHitGap},  // in a row with the gear
                                        {270, 120},
                                        kBlue,
                                        kBlueLip,
                                        [shop] { shop->OnOpen(); });
    hud.shopControl = Guard(*opener);

    platform::SceneNode& w = MenuScreenNode(scene, root, "shopView");
    platform::SceneNode& card = TitledCard(scene, w, {0.5f, 0}, {0, shop->hiddenY}, {860, 760}, "Kick power");
    platform::SceneNode& sub = Box(scene, card, "subtitle", {0.5f, 1}, {0, -170}, {700, 60});
    Text(scene, sub, "text", "Stronger kicks: a faster ball", 42, false)->color = kInkSoft;
    platform::SceneNode& level = Box(scene, card, "level", {0.5f, 1}, {0, -250}, {700, 90});
    shop->levelLabel = Text(scene, level, "text", "Level 1 of 1", 64);
    shop->levelLabel->color = kGold;
    platform::SceneNode& price = Box(scene, card, "price", {0.5f, 1}, {0, -350}, {700, 64});
    shop->priceLabel = Text(scene, price, "text", "", 46, false);
    platform::SceneNode& coins = Box(scene, card, "coins", {0.5f, 1}, {30, -420}, {560, 64});
    shop->coinsLabel = Text(scene, coins, "text", "", 46, false);
    shop->coinsLabel->color = kInkSoft;
    // Centred on the coins row: its top at -420 less half its height of 64 gives -452.
    platform::SceneNode& icon = Centred(scene, card, "coinIcon", {0.5f, 1}, {-150, -452}, {52, 52});
    Fill(icon, kInk, 0, platform::UIShape::Coin);
    // Button fills this in during the call, as the caption is not empty; the copy to buyLabel must
    // therefore come after it.
    platform::UILabel* buyText = nullptr;
    shop->buyButton = Button(
        scene,
        card,
        "buy",
        "Buy",
        {0.5f, 0},
        {0, 130},
        {560, 150},
        kGreen,
        kGreenLip,
        [shop] { shop->OnBuy(); },
        &buyText);
    shop->buyLabel = buyText;
    CloseButton(scene, card, {-64, -64}, 96, 64, [shop] { shop->OnClose(); });
    shop->screen = &w;
    shop->card = &card;
    w.SetActive(false);
}

}  // namespace scene
