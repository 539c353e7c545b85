// Pointer routing to buttons: topmost wins, press then release on the same button
// clicks, and presses the UI takes are not the game's.
#include "platform/ui/ui_event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_label.h"
#include "support/alloc_counter.h"

namespace {

/// Reads the pointer in its update as the game's touch reader would.
class PointerReader : public platform::Component {
public:
    // Must be set before the first pointer down is ticked, since Update uses it without a null
    // check.
    platform::UIEventSystem* events = nullptr;
    // Both flags latch: Update only ever sets them, so a test that checks several presses has to
    // clear them in between.
    bool sawFreeDown = false;
    bool sawConsumedDown = false;

protected:
    // Asks in the very frame of the press, so the event system's answer must already hold while
    // this component updates. Exactly one of the two flags is set per down.
    void Update() override {
        if (!GetScene().GetInput().GetMouseButtonDown()) return;
        (events->PointerDownConsumed() ? sawConsumedDown : sawFreeDown) = true;
    }
};

// Screen 1080×1920 against a 1080×1920 reference: layout units are pixels.
class UIEventSystemTest : public ::testing::Test {
protected:
    UIEventSystemTest() {
        scene.GetInput().screen = platform::Screen{1080, 1920, 96};
        reader = scene.CreateNode("touch").AddComponent<PointerReader>();  // updates before the event system
        canvasNode = &scene.CreateNode("canvas");
        // The reference resolution is left at its default. The pixel boxes in these tests count on
        // it matching the screen; any other scale would move every button.
        canvasNode->AddComponent<platform::Canvas>();
        events = scene.CreateNode("events").AddComponent<platform::UIEventSystem>();
        reader->events = events;
        // A plain node without a RectTransform, so buttons beneath it are laid out against the
        // whole canvas.
        window = &scene.CreateNode("winView", canvasNode);
    }

    /// A button with a box (x, y, w, h) in pixels; counts its clicks by name.
    platform::UIButton& MakeButton(const char* name,
                                   platform::Rect r,
                                   platform::SceneNode* parent = nullptr) {
        platform::SceneNode& node = scene.CreateNode(name, parent ? parent : window);
        auto* rt = node.AddComponent<platform::RectTransform>();
        // With both anchors on one point the span is zero, so the size is the full box, and with
        // the pivot there too the position is the box's bottom left corner.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x, r.y};
        rt->sizeDelta = {r.width, r.height};
        node.AddComponent<platform::UIImage>();
        auto* b = node.AddComponent<platform::UIButton>();
        // The listener keeps its own copy of the name as its key. Buttons that share a name also
        // share a count.
        b->AddListener([this, key = std::string(name)] { ++clicks[key]; });
        return *b;
    }

    // Only queues the event. Nothing is routed until the next Frame, so several calls before it
    // arrive together.
    void Pointer(platform::PointerAction action, platform::Vec2 p) {
        scene.GetInput().QueuePointer(action, p);
    }
    void Frame() { scene.Tick(); }
    // Press and release fall in separate frames, so one tap costs two ticks.
    void Tap(platform::Vec2 p) {
        Pointer(platform::PointerAction::Down, p);
        Frame();
        Pointer(platform::PointerAction::Up, p);
        Frame();
    }

    platform::Scene scene;
    PointerReader* reader = nullptr;
    platform::SceneNode* canvasNode = nullptr;
    platform::SceneNode* window = nullptr;
    platform::UIEventSystem* events = nullptr;
    // An entry appears only when a button is clicked, so comparing the whole map also proves that
    // no other button was.
    std::map<std::string, int> clicks;
};

TEST_F(UIEventSystemTest, TheTopmostButtonTakesThePress) {
    MakeButton("under", {100, 100, 400, 400});
    platform::UIButton& over = MakeButton("over", {300, 300, 400, 400});  // later sibling: on top
    MakeButton("child", {50, 50, 50, 50}, &over.Node());  // child, at 350…400: above its parent
    // A canvas drawn below, although created later, never wins against the first one.
    platform::SceneNode& backdrop = scene.CreateNode("backdrop");
    // Draw order between canvases goes by sortingOrder before creation order. This one fills the
    // screen, yet gets the tap only where the first canvas has no button.
    backdrop.AddComponent<platform::Canvas>()->sortingOrder = -1;
    MakeButton("below", {0, 0, 1080, 1920}, &backdrop);
    Frame();

    struct Case {
        platform::Vec2 at;
        const char* expected;
    };
    // The point (400, 400) lies in both large boxes and on the child's far corner. It goes to
    // "over", so a box's right and top edges do not belong to it. At (360, 360) all three overlap
    // and the child wins.
    const Case cases[] = {
        {{400, 400}, "over"},
        {{200, 200}, "under"},
        {{360, 360}, "child"},
        {{650, 650}, "over"},
        {{900, 1500}, "below"},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Tap(c.at);
        EXPECT_EQ(clicks, (std::map<std::string, int>{{c.expected, 1}})) << c.at.x << "," << c.at.y;
        // Raycast answers for a point without a press. The button is dereferenced, so each point
        // in the table has to hit one.
        EXPECT_EQ(events->Raycast(c.at).button->Node().Name(), c.expected);
    }
}

TEST_F(UIEventSystemTest, AClickNeedsPressAndReleaseOnTheSameButton) {
    MakeButton("a", {0, 0, 200, 200});
    MakeButton("b", {300, 0, 200, 200});
    Frame();
    struct Case {
        const char* name;
        platform::Vec2 down, up;
        std::map<std::string, int> expected;
    };
    // The press belongs to the button under the down, and the release must find that same button.
    // Moving within it, from (50, 50) to (150, 150), does no harm, while a press begun on nothing
    // cannot be picked up by a button later.
    const Case cases[] = {
        {"same button", {50, 50}, {150, 150}, {{"a", 1}}},
        {"slid off to another", {50, 50}, {350, 50}, {}},
        {"slid off to nothing", {50, 50}, {800, 800}, {}},
        {"began outside", {800, 800}, {50, 50}, {}},
    };
    for (const Case& c : cases) {
        clicks.clear();
        Pointer(platform::PointerAction::Down, c.down);
        Frame();
        EXPECT_TRUE(clicks.empty()) << c.name << ": nothing before the release";
        // The slide gets a frame of its own, so the press is seen leaving the button before the
        // release comes.
        Pointer(platform::PointerAction::Move, c.up);
        Frame();
        Pointer(platform::PointerAction::Up, c.up);
        Frame();
        EXPECT_EQ(clicks, c.expected) << c.name;
    }

    // Down and up inside one frame (a quick tap, or a script) is a click too.
    clicks.clear();
    // Both events wait in the queue for a single tick, so routing has to go through them in order;
    // the pointer's final state alone would show no press.
    Pointer(platform::PointerAction::Down, {350, 50});
    Pointer(platform::PointerAction::Up, {350, 50});
    Frame();
    EXPECT_EQ(clicks, (std::map<std::string, int>{{"b", 1}}));
}

TEST_F(UIEventSystemTest, APressOnTheUIIsConsumedAndOneElsewhereIsFree) {
    MakeButton("button", {0, 0, 200, 200});
    platform::SceneNode& backdrop = scene.CreateNode("backdrop", window);  // a blocker without a button
    // Hangs from the top left corner and covers y 1520…1920 across the full width, so (500, 1800)
    // hits it.
    backdrop.AddComponent<platform::RectTransform>()->Place({0, 1}, {0, 0}, {1080, 400});
    backdrop.AddComponent<platform::UIImage>()->raycastTarget = true;
    platform::SceneNode& caption = scene.CreateNode("caption", window);  // a plain text lets touches through
    // Centred on (540, 960), it covers y 760…1160. The "text" case presses its very middle and
    // must still reach the game.
    caption.AddComponent<platform::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {1080, 400});
    caption.AddComponent<platform::UILabel>()->text = "Level 1";
    Frame();

    struct Case {
        const char* name;
        platform::Vec2 at;
        bool consumed;
    };
    const Case cases[] = {
        {"button", {100, 100}, true},
        {"backdrop", {500, 1800}, true},
        {"text", {540, 960}, false},
        {"empty", {800, 300}, false},
    };
    for (const Case& c : cases) {
        // The flags latch, so one left over from the previous case would spoil this one.
        reader->sawConsumedDown = reader->sawFreeDown = false;
        Pointer(platform::PointerAction::Down, c.at);
        Frame();
        EXPECT_EQ(reader->sawConsumedDown, c.consumed) << c.name;
        EXPECT_EQ(reader->sawFreeDown, !c.consumed) << c.name;
        EXPECT_EQ(events->IsPointerOverUI(), c.consumed) << c.name;
        Frame();  // held: the press stays the UI's, but this frame's down is gone
        EXPECT_FALSE(events->PointerDownConsumed()) << c.name;
        EXPECT_EQ(events->PressHeldByUI(), c.consumed) << c.name;
        // The press remains the UI's during the frame of the release, so game code that reacts to
        // the up can still tell whose it was. One frame later it is free.
        Pointer(platform::PointerAction::Up, c.at);
        Frame();
        EXPECT_EQ(events->PressHeldByUI(), c.consumed) << c.name << ": through the release frame";
        Frame();
        EXPECT_FALSE(events->PressHeldByUI()) << c.name;
    }
}

TEST_F(UIEventSystemTest, ButtonsThatCannotTakeInputLetThePointerThrough) {
    // Created after the window, so it is drawn above it. Both buttons have the same box, and
    // "next" takes the tap unless something rules it out.
    platform::SceneNode& failView = scene.CreateNode("failView", canvasNode);
    MakeButton("under", {0, 0, 400, 400});
    platform::UIButton& hiddenButton = MakeButton("next", {0, 0, 400, 400}, &failView);
    Frame();

    struct Case {
        const char* name;
        std::function<void()> block, unblock;
        const char* expected;  // the button that gets the tap instead
    };
    // The group sits on the view, not on the button: its flags reach the buttons beneath it.
    platform::CanvasGroup* group = failView.AddComponent<platform::CanvasGroup>();
    // A button that is ruled out does not swallow the tap; the one below gets it. The last case
    // changes nothing and so also shows that the earlier ones were fully undone.
    const Case cases[] = {
        {"window hidden", [&] { failView.SetActive(false); }, [&] { failView.SetActive(true); }, "under"},
        {"button not interactable",
         [&] { hiddenButton.interactable = false; },
         [&] { hiddenButton.interactable = true; },
         "under"},
        {"group not interactable",
         [&] { group->interactable = false; },
         [&] { group->interactable = true; },
         "under"},
        {"group lets rays through",
         [&] { group->blocksRaycasts = false; },
         [&] { group->blocksRaycasts = true; },
         "under"},
        {"nothing in the way", [] {}, [] {}, "next"},
    };
    for (const Case& c : cases) {
        clicks.clear();
        c.block();
        Tap({200, 200});
        EXPECT_EQ(clicks, (std::map<std::string, int>{{c.expected, 1}})) << c.name;
        c.unblock();
    }
}

TEST_F(UIEventSystemTest, AButtonHiddenWhileHeldGivesNoClick) {
    platform::UIButton& b = MakeButton("b", {0, 0, 200, 200});
    Frame();
    Pointer(platform::PointerAction::Down, {100, 100});
    Frame();
    // The pointer stays inside the box throughout, so only the hiding can cancel the press. The
    // tick while inactive matters: without it the button would be visible again before the event
    // system ran.
    b.Node().SetActive(false);
    Frame();
    b.Node().SetActive(true);
    Pointer(platform::PointerAction::Up, {100, 100});
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UIEventSystemTest, ButtonStatesFollowHoverPressAndDisabling) {
    platform::UIButton& b = MakeButton("b", {0, 0, 200, 200});
    using S = platform::UIButton::State;
    // Starts the pointer outside the box, so the first state does not depend on where the pointer
    // happens to rest.
    Pointer(platform::PointerAction::Move, {800, 800});
    Frame();
    EXPECT_EQ(b.CurrentState(), S::Normal);
    Pointer(platform::PointerAction::Move, {100, 100});
    Frame();
    EXPECT_EQ(b.CurrentState(), S::Highlighted);
    Pointer(platform::PointerAction::Down, {100, 100});
    Frame();
    EXPECT_EQ(b.CurrentState(), S::Pressed);
    EXPECT_EQ(b.CurrentTint(), b.pressedColor);
    // Sliding off shows Normal but does not end the press: coming back gives Pressed again without
    // a new down.
    Pointer(platform::PointerAction::Move, {500, 500});
    Frame();
    EXPECT_EQ(b.CurrentState(), S::Normal) << "held but slid off";
    Pointer(platform::PointerAction::Move, {100, 100});
    Frame();
    EXPECT_EQ(b.CurrentState(), S::Pressed) << "back on it";
    Pointer(platform::PointerAction::Up, {100, 100});
    Frame();
    EXPECT_EQ(b.CurrentState(), S::Highlighted);
    // No tick follows, so state and tint must be worked out when they are read. Disabled wins
    // although the pointer still hovers over the button.
    b.interactable = false;
    EXPECT_EQ(b.CurrentState(), S::Disabled);
    EXPECT_EQ(b.CurrentTint(), b.disabledColor);
}

TEST_F(UIEventSystemTest, ProgrammaticPressFindsTheButtonByPathAndActsLikeATap) {
    platform::UIButton& restart = MakeButton("restart", {0, 0, 200, 200});
    platform::SceneNode& gameView = scene.CreateNode("gameView", canvasNode);
    // Has the same box as "restart" and is drawn above it. Press still clicks "restart" further
    // down, because it acts on the button it is given and does not look for the topmost one at a
    // point.
    MakeButton("next", {0, 0, 200, 200}, &gameView);
    platform::SceneNode& ui = scene.CreateNode("ui");  // a root of its own
    scene.CreateNode("panel", &ui);
    // Sits below "panel", yet is looked up as "ui/reset": a path may leave out nodes in between.
    // It may also begin below the root, as "winView/restart" does.
    platform::SceneNode& reset = scene.CreateNode("reset", ui.GetChild(0));
    reset.AddComponent<platform::UIButton>()->AddListener([this] { ++clicks["reset"]; });
    Frame();

    EXPECT_EQ(platform::FindButton(scene, "winView/restart"), &restart);
    EXPECT_EQ(platform::FindButton(scene, "canvas/winView/restart"), &restart);
    // Names must match in full, the ancestor must exist, and the last part must name a node with a
    // button, which "winView" is not. An empty path or last part finds nothing.
    for (const char* missing : {"winView/next2", "nowhere/restart", "winView", "winView/", ""})
        EXPECT_EQ(platform::FindButton(scene, missing), nullptr) << missing;

    struct Case {
        const char* path;
        bool clicked;
    };
    for (const Case& c :
         {Case{"winView/restart", true}, Case{"gameView/next", true}, Case{"ui/reset", false}}) {
        clicks.clear();
        platform::UIButton* b = platform::FindButton(scene, c.path);
        // Stops the test here, since the next line dereferences the pointer.
        ASSERT_NE(b, nullptr) << c.path;
        // The result tells whether a click was given. "reset" has a listener, but without a canvas
        // above it Press returns false and the listener does not run.
        EXPECT_EQ(platform::UIEventSystem::Press(*b), c.clicked) << c.path;
        EXPECT_EQ(clicks.size(), c.clicked ? 1u : 0u) << c.path << (c.clicked ? "" : ": under no canvas");
    }

    // A hidden window's button is found but does nothing.
    window->SetActive(false);
    clicks.clear();
    ASSERT_NE(platform::FindButton(scene, "winView/restart"), nullptr);
    EXPECT_FALSE(platform::UIEventSystem::Press(*platform::FindButton(scene, "winView/restart")));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UIEventSystemTest, RoutingThePointerAllocatesNothingOnceWarm) {
    MakeButton("a", {0, 0, 200, 200});
    MakeButton("b", {100, 100, 200, 200});
    // These taps come before counting because first use may allocate: the first click on a name,
    // for one, adds its entry to the map.
    Tap({50, 50});
    Tap({150, 150});

    alloc_counter::Scope scope;
    for (int i = 0; i < 30; ++i) {
        Tap({50, 50});
        // The pointer sweeps x from 0 to 290 at y 150, crossing from "a" onto "b" at 100, so
        // changes of hover are measured as well as taps.
        Pointer(platform::PointerAction::Move, {static_cast<float>(i * 10), 150});
        Frame();
        reader->sawFreeDown = events->IsPointerOverUI();
    }
    // The count is taken before the map is read again below.
    EXPECT_EQ(scope.Allocations(), 0u);
    // One click from warming up and 30 from the loop; the moves in between add none.
    EXPECT_EQ(clicks["a"], 31);
}

}  // namespace
