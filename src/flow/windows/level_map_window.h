// The level map: the levels as a path of twenty a page (won, the one to beat next, locked),
// the level in play ringed, each won level's best under it. Opened from the level label; the
// game stands still while it is up. A tap on a level that is not locked closes the map and
// asks the game flow to start it; progress is only read, through Player.
#pragma once

#include <array>

#include "flow/windows/level_map_page.h"
#include "flow/windows/simple_window.h"
#include "foundation/signals/signal.h"
#include "platform/core/ref.h"
#include "platform/core/scene_node.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"

class PauseWindow;

class LevelMapWindow : public SimpleWindow {
public:
    /// A level was picked; payload: its 0-based index.
    static inline Signal<int> EvPlayLevel;
    /// The map's Daily button: the day's level is to start.
    static inline Signal<> EvPlayDaily;

    /// One stop of the path, set by the scene.
    struct CellView {
        /// Placed by the window on the path.
        platform::Ref<platform::SceneNode> root;
        platform::Ref<platform::UIButton> button;
        platform::Ref<platform::UIImage> face;
        platform::Ref<platform::UIImage> lip;
        platform::Ref<platform::UILabel> number;
        /// The best's attempts, or "Play" on the level to beat.
        platform::Ref<platform::UILabel> attempts;
        /// The best's coins, beside a coin icon.
        platform::Ref<platform::UILabel> coins;
        platform::Ref<platform::SceneNode> coinIcon;
        platform::Ref<platform::SceneNode> lock;
        /// Ring around the level in play.
        platform::Ref<platform::SceneNode> ring;
    };
    /// How the page lies on one shape of screen, in reference pixels.
    struct Layout {
        int columns = 4;
        platform::Vec2 card{920, 1640};
        platform::Vec2 pitch{220, 250};
        /// Centre of the path's grid, from the card's centre.
        platform::Vec2 gridCentre{0, 20};
    };

    // Set by the scene.
    std::array<CellView, LevelMap::kLevelsPerPage> cells;
    /// The path from stop i to stop i + 1: one bar along a row; at a row's end three, out past
    /// the stop's texts, down, and back in.
    using Link = std::array<platform::Ref<platform::UIImage>, 3>;
    std::array<Link, LevelMap::kLevelsPerPage - 1> links;
    platform::Ref<platform::SceneNode> card;
    platform::Ref<platform::UILabel> rangeLabel;
    platform::Ref<platform::UIButton> prevButton;
    platform::Ref<platform::UIButton> nextButton;
    /// A pause panel that comes up over the map takes its place; Resume then goes back to the game.
    PauseWindow* pause = nullptr;
    Layout portrait;
    Layout landscape{10, {1960, 930}, {190, 290}, {0, 0}};
    /// The disc's centre from its cell's centre: where the path's bars run.
    platform::Vec2 linkOffset{0, 28};
    /// How far beside the stops the path turns down at a row's end.
    float turnOut = 100;
    /// Colours of the stops: won, to beat, locked; and of the path walked and ahead.
    platform::Vec4 wonColor{0.18f, 0.74f, 0.38f, 1};
    platform::Vec4 wonLip{0.08f, 0.44f, 0.22f, 1};
    platform::Vec4 currentColor{0.97f, 0.56f, 0.17f, 1};
    platform::Vec4 currentLip{0.66f, 0.31f, 0.06f, 1};
    platform::Vec4 lockedColor{0.20f, 0.24f, 0.35f, 1};
    platform::Vec4 lockedLip{0.11f, 0.13f, 0.20f, 1};
    platform::Vec4 walkedLink{0.18f, 0.74f, 0.38f, 0.85f};
    platform::Vec4 aheadLink{1, 1, 1, 0.14f};
    platform::Vec4 goldColor{1.0f, 0.82f, 0.28f, 1};
    platform::Vec4 captionColor{1, 1, 1, 0.78f};

    /// Bound to the level label: shows the page of the level in play and pauses the game.
    void Open();
    /// Bound to the close button: back to the game as it was.
    void OnClose();
    void OnPrevPage();
    void OnNextPage();
    /// Bound to the i-th stop of the page (0-based).
    void OnCell(int i);
    void OnDaily();

    int PageIndex() const { return page_.index; }
    const LevelMap::Page& CurrentPage() const { return page_; }

protected:
    void Awake() override { runsWhilePaused = true; }
    void Update() override;

private:
    void ShowPage(int page);
    void Refresh();
    void Place(bool landscapeScreen);
    /// Shows the bars the layout uses, coloured by whether the path is walked.
    void ShowLinks();

    LevelMap::Page page_;
    /// The shape last laid out: 0 none yet, 1 portrait, 2 landscape.
    int laidOut_ = 0;
    /// Which bars of each link the layout uses.
    std::array<std::array<bool, 3>, LevelMap::kLevelsPerPage - 1> linkUsed_{};
};
