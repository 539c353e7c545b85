#include <string>

#include "flow/windows/game_window.h"
#include "flow/windows/level_map_window.h"
#include "match/presentation/looks/covered_control.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "scene/hud/parts.h"
#include "scene/hud/screens.h"

namespace scene {

using namespace hud_parts;

namespace {

/// Reference pixels of the level label's hit area: 48 CSS pixels and more on a 360-pixel-wide
/// phone, where a reference pixel is 0.37 CSS pixels.
constexpr platform::Vec2 kOpenerSize{340, 136};
constexpr float kDisc = 140;
constexpr float kPagerHeight = 130;

/// A padlock of two shapes: the shackle's ring behind the body.
void AddLock(platform::Scene& scene, platform::SceneNode& parent, LevelMapWindow::CellView& view) {
    platform::SceneNode& lock = Box(scene, parent, "lock", {0.5f, 0.5f}, {0, -30}, {40, 44});
    platform::SceneNode& shackle = Centred(scene, lock, "shackle", {0.5f, 0.5f}, {0, 8}, {26, 30});
    platform::UIImage* ring = Fill(shackle, platform::Vec4(0, 0, 0, 0), 0, platform::UIShape::Circle);
    ring->borderWidth = 6;
    ring->borderColor = kInkSoft;
    platform::SceneNode& body = Centred(scene, lock, "body", {0.5f, 0.5f}, {0, -8}, {38, 28});
    Fill(body, kInkSoft, 6);
    view.lock = &lock;
}

void AddCell(platform::Scene& scene, platform::SceneNode& card, LevelMapWindow& map, int i) {
    LevelMapWindow::CellView& view = map.cells[static_cast<size_t>(i)];
    const std::string n = std::to_string(i + 1);
    platform::SceneNode& root =
        Box(scene, card, ("stop" + n).c_str(), {0.5f, 0.5f}, {0, 0}, map.portrait.pitch);
    view.root = &root;
    const platform::Vec2 disc = map.linkOffset;

    platform::SceneNode& ring = Centred(scene, root, "ring", {0.5f, 0.5f}, disc, {kDisc + 40, kDisc + 40});
    platform::UIImage* outline = Fill(ring, platform::Vec4(0, 0, 0, 0), 0, platform::UIShape::Circle);
    outline->borderWidth = 7;
    outline->borderColor = kInk;
    view.ring = &ring;

    platform::UIButton* button = Button(scene,
                                        root,
                                        ("cell" + n).c_str(),
                                        "",
                                        {0.5f, 0.5f},
                                        disc,
                                        {kDisc, kDisc},
                                        map.lockedColor,
                                        map.lockedLip,
                                        [&map, i] { map.OnCell(i); });
    view.button = button;
    view.face = button->Node().GetComponent<platform::UIImage>();
    if (platform::SceneNode* lip = button->Node().Parent()->FindChild("lip"))
        view.lip = lip->GetComponent<platform::UIImage>();
    platform::SceneNode& number = Box(scene, button->Node(), "number", {0.5f, 0.5f}, {0, 6}, {120, 80});
    view.number = Text(scene, number, "text", n, 62);
    AddLock(scene, button->Node(), view);

    platform::SceneNode& attempts =
        Box(scene, root, "attempts", {0.5f, 0.5f}, {0, disc.y - 104}, {map.landscape.pitch.x - 8, 40});
    view.attempts = Text(scene, attempts, "text", "", 34, false);
    platform::SceneNode& coins = Box(scene, root, "coins", {0.5f, 0.5f}, {16, disc.y - 146}, {110, 40});
    view.coins = Text(scene, coins, "text", "", 34, false);
    platform::SceneNode& icon = Centred(scene, root, "coinIcon", {0.5f, 0.5f}, {-42, disc.y - 146}, {32, 32});
    Fill(icon, kInk, 0, platform::UIShape::Coin);
    view.coinIcon = &icon;
}

/// The level label becomes the map's opener: an unseen button over the label's chip, taller
/// than the chip so a thumb finds it.
void AddOpener(platform::Scene& scene, Hud& hud, LevelMapWindow& map) {
    platform::SceneNode* chip = hud.gameView->Node().FindChild("levelChip");
    if (!chip) return;
    // A small triangle beside the number says the label opens something; the number moves
    // left to make room.
    constexpr float kMark = 40, kMarkMargin = 30, kGap = 4;
    const float chipWidth = chip->GetComponent<platform::RectTransform>()->sizeDelta.x;
    platform::SceneNode& mark = Box(scene, *chip, "mapMark", {1, 0.5f}, {-kMarkMargin, 0}, {kMark, kMark});
    Text(scene, mark, "glyph", "\xE2\x96\xBC", 30)->color = kInkSoft;  // a down-pointing triangle
    if (platform::SceneNode* title = chip->FindChild("title")) {
        auto* rect = title->GetComponent<platform::RectTransform>();
        rect->sizeDelta.x -= kMark + kGap * 2;
        rect->anchoredPosition.x = chipWidth * 0.5f - kMarkMargin - kMark - kGap - rect->sizeDelta.x * 0.5f;
    }
    platform::SceneNode& n = Box(scene, *chip, "levelButton", {0.5f, 0.5f}, {0, 0}, kOpenerSize);
    auto* opener = n.AddComponent<platform::UIButton>();
    opener->AddListener([&map] { map.Open(); });
    n.AddComponent<platform::CanvasGroup>();
    auto* guard = n.AddComponent<CoveredControl>();
    guard->button = opener;
    guard->coveredAlpha = 1;  // the level number stays readable under the end-of-level windows
    hud.levelControl = guard;
}

}  // namespace

void BuildLevelMap(platform::Scene& scene, platform::SceneNode& root, Hud& hud) {
    platform::SceneNode& w = MenuScreenNode(scene, root, "levelMapView");
    LevelMapWindow* map = w.AddComponent<LevelMapWindow>();
    hud.levelMapView = map;
    platform::SceneNode& card = TitledCard(scene, w, {0.5f, 0.5f}, {0, 0}, map->portrait.card, "Levels");
    map->card = &card;
    // The title keeps clear of the Daily and close buttons in the corners.
    if (platform::SceneNode* title = card.FindChild("title"))
        title->GetComponent<platform::RectTransform>()->sizeDelta.x = map->portrait.card.x - 640;
    // The day's level, the same for every player: from the map, so the play screen keeps the
    // goal and the ball clear of buttons.
    Button(scene, card, "daily", "Daily", {0, 1}, {40 + 130, -80}, {260, 130}, kOrange, kOrangeLip, [map] {
        map->OnDaily();
    });
    // The path's bars first, so the stops lie over them.
    for (size_t i = 0; i < map->links.size(); ++i)
        for (size_t k = 0; k < map->links[i].size(); ++k) {
            const std::string name = "link" + std::to_string(i + 1) + "." + std::to_string(k + 1);
            platform::SceneNode& link = Box(scene, card, name.c_str(), {0.5f, 0.5f}, {0, 0}, {10, 10});
            map->links[i][k] = Fill(link, map->aheadLink, 11);
        }
    for (int i = 0; i < LevelMap::kLevelsPerPage; ++i) AddCell(scene, card, *map, i);

    platform::SceneNode& range = Box(scene, card, "range", {0.5f, 0}, {0, 70 - 32}, {400, 64});
    map->rangeLabel = Text(scene, range, "text", "Levels 1", 44, false);
    map->rangeLabel->color = kInkSoft;
    map->prevButton = Button(scene,
                             card,
                             "prevPage",
                             "\xE2\x97\x80",  // a left-pointing triangle
                             {0.5f, 0},
                             {-300, 70},
                             {150, kPagerHeight},
                             kQuiet,
                             kQuietLip,
                             [map] { map->OnPrevPage(); });
    map->nextButton = Button(scene,
                             card,
                             "nextPage",
                             "\xE2\x96\xB6",  // a right-pointing triangle
                             {0.5f, 0},
                             {300, 70},
                             {150, kPagerHeight},
                             kQuiet,
                             kQuietLip,
                             [map] { map->OnNextPage(); });
    CloseButton(scene, card, {-80, -80}, 130, 80, [map] { map->OnClose(); });
    AddOpener(scene, hud, *map);
    w.SetActive(false);
}

}  // namespace scene
