/*
 * Shows a page of levels as a winding path and turns taps on it into signals. ShowPage builds the
 * page data, Refresh writes it into the cell views, and Place positions the views and the bars
 * between them. Refresh and Place both finish with ShowLinks, because whether a bar shows depends
 * on the page as well as on the layout. Open pauses the scene and OnClose releases it; OnCell and
 * OnDaily call OnClose before they fire, so listeners are called with the pause already lifted.
 */
#include "flow/windows/level_map_window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "flow/game_controller.h"
#include "flow/level_bests.h"
#include "flow/player.h"
#include "flow/windows/pause_window.h"
#include "match/presentation/looks/aspect_placement.h"
#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"

namespace {

int LastUnlocked() {
    const Player* player = Player::Instance();
    return player ? player->LastUnlockedLevel() : 0;
}

// Without a game controller the level to beat stands in, so the map still opens on a sensible
// page.
int InPlay() {
    return GameController::Instance ? GameController::Instance->LevelInPlay() : LastUnlocked();
}

void SetActive(const platform::Ref<platform::SceneNode>& node, bool on) {
    if (node) node->SetActive(on);
}

}  // namespace

void LevelMapWindow::Open() {
    GetScene().paused = true;
    Show();
    ShowPage(LevelMap::PageOf(InPlay()));
}

void LevelMapWindow::OnClose() {
    Hide();
    GetScene().paused = false;
}

// May ask for page -1; Build clamps it to 0, so neither paging handler checks the range.
void LevelMapWindow::OnPrevPage() {
    ShowPage(page_.index - 1);
}

void LevelMapWindow::OnNextPage() {
    ShowPage(page_.index + 1);
}

void LevelMapWindow::OnCell(int i) {
    if (i < 0 || i >= LevelMap::kLevelsPerPage) return;
    const LevelMap::Cell& cell = page_.cells[static_cast<size_t>(i)];
    // The state is tested here as well as on the button, so a call for a locked stop starts
    // nothing. A stop past the last level has levelId -1 and must not reach the signal.
    if (cell.levelId < 0 || cell.state == LevelMap::State::Locked) return;
    OnClose();
    EvPlayLevel.Fire(cell.levelId);
}

void LevelMapWindow::OnDaily() {
    OnClose();
    EvPlayDaily.Fire();
}

void LevelMapWindow::Update() {
    if (!IsShown()) return;
    if (pause && pause->IsShown()) {
        // Hide is used and not OnClose, which would lift the pause.
        Hide();  // the game stays paused under the panel
        return;
    }
    const platform::Screen& screen = GetScene().GetInput().screen;
    const bool wide = AspectPlacement::IsLandscape(screen.width, screen.height);
    // Lays out again only when the shape flips, for instance when a phone is turned; the initial 0
    // matches neither shape.
    if (laidOut_ != (wide ? 2 : 1)) Place(wide);
}

// The page must be built before Refresh reads it. Place comes last: on the first showing linkUsed_
// is still all false, so the ShowLinks inside Refresh hides the bars until Place has marked the
// ones in use.
void LevelMapWindow::ShowPage(int page) {
    page_ = LevelMap::Build(page, LastUnlocked(), InPlay(), LevelBests::Instance());
    Refresh();
    const platform::Screen& screen = GetScene().GetInput().screen;
    Place(AspectPlacement::IsLandscape(screen.width, screen.height));
}

void LevelMapWindow::Refresh() {
    using LevelMap::State;
    for (size_t i = 0; i < cells.size(); ++i) {
        const LevelMap::Cell& c = page_.cells[i];
        const CellView& v = cells[i];
        SetActive(v.root, c.levelId >= 0);
        // The rest of a hidden stop keeps its old contents, which do not show and are rewritten
        // when a page fills it again.
        if (c.levelId < 0) continue;
        const bool locked = c.state == State::Locked;
        if (v.button) v.button->interactable = !locked;
        if (v.face) {
            v.face->color = c.state == State::Won       ? wonColor
                            : c.state == State::Current ? currentColor
                                                        : lockedColor;
            // A gold edge on a level won at the first attempt with every coin.
            const bool perfect = c.hasBest && c.best.attempts == 1 && c.best.AllCoins();
            v.face->borderColor = perfect ? goldColor : platform::Vec4(1, 1, 1, 0.22f);
            v.face->borderWidth = perfect ? 8.f : 4.f;
        }
        if (v.lip)
            v.lip->color = c.state == State::Won       ? wonLip
                           : c.state == State::Current ? currentLip
                                                       : lockedLip;
        if (v.number) {
            // Widened before adding 1, so the sum cannot overflow an int.
            v.number->text = std::to_string(static_cast<long long>(c.levelId) + 1);
            v.number->color = locked ? platform::Vec4(1, 1, 1, 0.45f) : platform::Vec4(1, 1, 1, 1);
            // A locked number moves up to make room for the padlock under it.
            if (auto* rect = v.number->Node().Parent()->GetComponent<platform::RectTransform>()) {
                // It is the parent of the number's node that moves and shrinks, not the label's
                // own rect.
                rect->anchoredPosition.y = locked ? 22.f : 4.f;
                rect->sizeDelta.y = locked ? 56.f : 80.f;
            }
        }
        SetActive(v.lock, locked);
        SetActive(v.ring, c.inPlay);
        // A best recorded for a level that now counts as locked is left out, so the padlock stands
        // alone.
        const bool best = c.hasBest && !locked;
        if (v.attempts) {
            v.attempts->text = best ? AttemptsText(c.best.attempts) : c.state == State::Current ? "Play" : "";
            v.attempts->color = best ? captionColor : goldColor;
        }
        // A level with no coins on the table shows no count, which would otherwise read "0/0".
        const bool coins = best && c.best.coinsOnTable > 0;
        SetActive(v.coinIcon, coins);
        if (v.coins) {
            v.coins->text = coins ? std::to_string(c.best.coins) + "/" + std::to_string(c.best.coinsOnTable)
                                  : std::string();
            v.coins->color = c.best.AllCoins() ? goldColor : captionColor;
        }
    }
    ShowLinks();
    // Page 2 starts at 2 * 20 + 1 = 41 and, when full, ends at 60. Stops past the last level are
    // skipped, so a short page ends at its last real level.
    const int first = page_.index * LevelMap::kLevelsPerPage + 1;
    int last = first;
    for (const LevelMap::Cell& c : page_.cells)
        if (c.levelId >= 0) last = c.levelId + 1;
    if (rangeLabel)
        rangeLabel->text = "Levels " + std::to_string(first) + "\xE2\x80\x93" + std::to_string(last);
    if (prevButton) prevButton->interactable = page_.index > 0;
    // Uses the same limit as Build, so the button goes dead just where the clamp would hold the
    // page.
    if (nextButton) nextButton->interactable = page_.index < LevelMap::LastPage(LastUnlocked());
}

void LevelMapWindow::Place(bool landscapeScreen) {
    laidOut_ = landscapeScreen ? 2 : 1;
    const Layout& l = landscapeScreen ? landscape : portrait;
    if (card)
        if (auto* rect = card->GetComponent<platform::RectTransform>()) rect->sizeDelta = l.card;
    // Rounded up, so a part-filled row counts: 20 stops make 5 rows of 4 or 2 rows of 10.
    const int rows = (LevelMap::kLevelsPerPage + l.columns - 1) / l.columns;
    // Rows count downwards while y grows upwards, hence the subtraction. With the default portrait
    // layout (4 columns, pitch 220 by 250, centre at y 20), stop 0 lies at (-330, 520), stop 3 at
    // (330, 520) and stop 4, right below it, at (330, 270).
    const auto centre = [&](int i) {
        const LevelMap::GridSpot s = LevelMap::SnakeSpot(i, l.columns);
        return l.gridCentre +
               platform::Vec2(
                   (static_cast<float>(s.column) - static_cast<float>(l.columns - 1) * 0.5f) * l.pitch.x,
                   (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(s.row)) * l.pitch.y);
    };
    for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].root)
            if (auto* rect = cells[i].root->GetComponent<platform::RectTransform>()) {
                rect->anchoredPosition = centre(static_cast<int>(i));
                rect->sizeDelta = l.pitch;
            }
    // The bars run between the discs' centres, under them.
    constexpr float kThickness = 22;
    // Takes the ends in either order, since odd rows run right to left. The thickness is added to
    // both sides, so a bar reaches 11 past each end and two bars that meet fill their corner:
    // stops 220 apart get a bar of 242 by 22.
    const auto bar =
        [&](const platform::Ref<platform::UIImage>& image, platform::Vec2 from, platform::Vec2 to) {
            if (!image) return;
            auto* rect = image->Node().GetComponent<platform::RectTransform>();
            rect->anchoredPosition = (from + to) * 0.5f;
            rect->sizeDelta = platform::Vec2(std::abs(to.x - from.x), std::abs(to.y - from.y)) +
                              platform::Vec2(kThickness, kThickness);
        };
    for (size_t i = 0; i < links.size(); ++i) {
        const platform::Vec2 a = centre(static_cast<int>(i)) + linkOffset;
        const platform::Vec2 b = centre(static_cast<int>(i) + 1) + linkOffset;
        // Exact comparison works here because stops of one row get their y from the same
        // arithmetic on the same row number.
        if (a.y == b.y) {
            bar(links[i][0], a, b);
            // Marks the other two bars as unused, so those left from a turn in the previous layout
            // are hidden.
            linkUsed_[i] = {true, false, false};
            continue;
        }
        // Out to the side the row ends on, so the bar passes beside the stop's texts.
        const float side = a.x > 0 ? turnOut : -turnOut;
        // The snake puts both stops of a turn in the same column, so the middle bar is vertical.
        // From stop 3 to stop 4 in the default portrait layout it runs at x = 430, from y = 548
        // down to 298.
        const platform::Vec2 outA = a + platform::Vec2(side, 0), outB = b + platform::Vec2(side, 0);
        bar(links[i][0], a, outA);
        bar(links[i][1], outA, outB);
        bar(links[i][2], outB, b);
        linkUsed_[i] = {true, true, true};
    }
    ShowLinks();
}

void LevelMapWindow::ShowLinks() {
    for (size_t i = 0; i < links.size(); ++i) {
        // A link takes its look from the stop it leads to: the one into the level to beat counts
        // as walked, the next one as ahead. There is one link fewer than stops, so i + 1 stays in
        // range.
        const LevelMap::Cell& to = page_.cells[i + 1];
        for (size_t k = 0; k < links[i].size(); ++k) {
            const platform::Ref<platform::UIImage>& image = links[i][k];
            if (!image) continue;
            image->Node().SetActive(linkUsed_[i][k] && to.levelId >= 0);
            image->color = to.state == LevelMap::State::Locked ? aheadLink : walkedLink;
        }
    }
}
