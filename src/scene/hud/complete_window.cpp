#include "flow/windows/complete_window.h"

#include "match/presentation/looks/aspect_placement.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

using namespace hud_parts;

namespace {

/// One figure of the win on a chip: the number, large, over what it counts. `numberShift`
/// moves the number right, for an icon before it.
platform::SceneNode& Stat(platform::Scene& scene,
                          platform::SceneNode& card,
                          const char* name,
                          float x,
                          float numberShift,
                          platform::UILabel*& number,
                          platform::UILabel*& caption) {
    platform::SceneNode& chip = Centred(scene, card, name, {0.5f, 1}, {x, -340}, {320, 150});
    Chip(chip, 36);
    platform::SceneNode& big =
        Box(scene, chip, "number", {0.5f, 1}, {numberShift, -10}, {280 - 2 * numberShift, 84});
    number = Text(scene, big, "text", "", 72);
    platform::SceneNode& small = Box(scene, chip, "caption", {0.5f, 0}, {0, 12}, {280, 44});
    caption = Text(scene, small, "text", "", 34, false);
    caption->color = kInkSoft;
    return chip;
}

/// The attempts the win took, the coins taken of those on the table, and the level's best.
void AddResult(platform::Scene& scene, platform::SceneNode& card, CompleteWindow& view) {
    platform::UILabel* attempts = nullptr;
    platform::UILabel* attemptsCaption = nullptr;
    Stat(scene, card, "attempts", -175, 0, attempts, attemptsCaption);
    view.attemptsLabel = attempts;
    view.attemptsCaption = attemptsCaption;
    attemptsCaption->text = "attempts";

    platform::UILabel* coins = nullptr;
    platform::UILabel* coinsCaption = nullptr;
    platform::SceneNode& coinChip = Stat(scene, card, "coins", 175, 30, coins, coinsCaption);
    coinsCaption->text = "coins";
    platform::SceneNode& icon = Centred(scene, coinChip, "icon", {0.5f, 1}, {-80, -52}, {58, 58});
    Fill(icon, kInk, 0, platform::UIShape::Coin);
    view.coinsLabel = coins;
    view.coinsCaption = coinsCaption;
    view.coinIcon = &icon;

    platform::SceneNode& best = Box(scene, card, "best", {0.5f, 1}, {0, -428}, {720, 56});
    view.bestLabel = Text(scene, best, "text", "", 42);
    view.bestLabel->color = kGold;

    // A daily win shows what Share gives in the best line's place.
    platform::SceneNode& share = Box(scene, card, "shareText", {0.5f, 1}, {0, -430}, {760, 52});
    view.shareLabel = Text(scene, share, "text", "", 34, false);
    view.shareLabel->color = kGold;
    view.shareLabel->shrinkToFit = true;
    view.shareLabel->Node().SetActive(false);
}

}  // namespace

// Low on the screen, so the goal and the confetti stay in view; next level, or replay the one
// just won.
void BuildCompleteWindow(platform::Scene& scene, platform::SceneNode& root, Hud& hud) {
    platform::SceneNode& w = WindowNode(scene, root, "winView");
    hud.winView = w.AddComponent<CompleteWindow>();
    Dim(scene, w, platform::Vec4(kDim.r, kDim.g, kDim.b, 0.22f));
    platform::SceneNode& card = Card(scene, w, {0.5f, 0}, {0, 70}, {800, 860});
    // On a landscape screen the card stands aside, so the goal stays in view.
    auto* placement = card.AddComponent<AspectPlacement>();
    placement->portrait = {{0.5f, 0}, {0, 70}};
    placement->landscape = {{1, 0.5f}, {-70, -40}, 0.9f};
    platform::SceneNode& title = Box(scene, card, "title", {0.5f, 1}, {0, -40}, {700, 150});
    platform::UILabel* titleText = Text(scene, title, "text", "Goal!", 128);
    titleText->outlineColor = platform::Vec4(0.02f, 0.03f, 0.08f, 0.5f);
    titleText->outlineWidth = 4;
    platform::SceneNode& sub = Box(scene, card, "subtitle", {0.5f, 1}, {0, -190}, {680, 64});
    hud.winView->subtitleLabel = Text(scene, sub, "text", "Level complete", 46, false);
    hud.winView->subtitleLabel->color = kInkSoft;
    AddResult(scene, card, *hud.winView);
    CompleteWindow* view = hud.winView;
    platform::UILabel* nextText = nullptr;
    Button(
        scene,
        card,
        "next",
        "Next level",
        {0.5f, 0},
        {0, 274},
        {560, 156},
        kGreen,
        kGreenLip,
        [view] { view->OnNext(); },
        &nextText);
    view->nextLabel = nextText;
    platform::UILabel* restartText = nullptr;
    Button(
        scene,
        card,
        "restart",
        "Replay",
        {0.5f, 0},
        {-190, 96},
        {340, 132},
        kQuiet,
        kQuietLip,
        [view] { view->OnRestart(); },
        &restartText);
    view->restartLabel = restartText;
    Button(scene, card, "share", "Share", {0.5f, 0}, {190, 96}, {340, 132}, kQuiet, kQuietLip, [view] {
        view->OnShare();
    });
    platform::SceneNode& note = Box(scene, card, "shareNote", {0.5f, 0}, {0, 30}, {700, 48});
    view->shareNote = Text(scene, note, "text", "", 34, false);
    view->shareNote->color = kInkSoft;
    w.SetActive(false);
}

}  // namespace scene
