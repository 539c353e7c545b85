// The screens as laid out on a portrait phone and on a landscape window: nothing cut off,
// no text over other text, buttons big enough for a thumb, and the tutorial hint clear of
// the ball it talks about.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/game_session.h"
#include "flow/windows/complete_window.h"
#include "flow/windows/simple_window.h"
#include "match/table/ball.h"
#include "match/table/table.h"
#include "platform/camera/camera.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "support/scratch_folder.h"

namespace {

// Starts a headless game session at each of two window sizes and measures where its user interface
// ends up. The fixture brings the session up and ticks it, the tests look windows up by node name,
// and the active labels and buttons below them are collected and held against the window's edges
// and, for labels, against each other. All of this goes through the one session the fixture owns,
// so nothing may be looked up before SetUp has succeeded. The size comes from the test parameter,
// which feeds both the start options and the expected bounds.
struct Size {
    int width, height;
};

class ScreensTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        Options o;
        o.headless = true;
        o.dataDir = (scratch.Path() / "data").string();
        o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
        o.width = GetParam().width;
        o.height = GetParam().height;
        SessionError error;
        session = GameSession::Start(o, error);
        // A fatal failure here makes GoogleTest skip the test body, so the tests can use the
        // session without checking it. TearDown still runs, and resetting an empty pointer does
        // nothing.
        ASSERT_TRUE(session) << error.message;
        Tick(90);  // the level is up and the rod camera has settled on the start rod
    }
    void TearDown() override { session.reset(); }
    void Tick(int n) {
        for (int i = 0; i < n; ++i) session->Tick();
    }
    // Takes the first match, root by root. An unknown name is recorded as a failure, but the test
    // goes on with the first root because a reference must be returned, so later failures may
    // merely follow from this one.
    platform::SceneNode& Find(const char* name) {
        platform::Scene& s = session->GetScene();
        for (int i = 0; i < s.RootCount(); ++i)
            if (platform::SceneNode* n = s.GetRoot(i)->FindChild(name)) return *n;
        ADD_FAILURE() << name;
        return *s.GetRoot(0);
    }
    // Walks depth first and stops at an inactive node, leaving out its whole subtree, so hidden
    // parts of a window are not measured. Labels with empty text are skipped, as they have nothing
    // to cut off or cover.
    static void Collect(const platform::SceneNode& node,
                        std::vector<const platform::UILabel*>& labels,
                        std::vector<const platform::UIButton*>& buttons) {
        if (!node.ActiveInHierarchy()) return;
        if (const platform::UILabel* l = node.GetComponent<platform::UILabel>(); l && !l->text.empty())
            labels.push_back(l);
        if (const platform::UIButton* b = node.GetComponent<platform::UIButton>()) buttons.push_back(b);
        for (int i = 0; i < node.ChildCount(); ++i) Collect(*node.GetChild(i), labels, buttons);
    }
    static platform::Rect RectOf(const platform::Component& c) {
        return c.Node().GetComponent<platform::RectTransform>()->ScreenRect();
    }
    // The comparisons are strict, so boxes that merely touch do not overlap: one spanning x 0 to
    // 10 and one starting at 10 fail 10 < 10.
    static bool Overlap(const platform::Rect& a, const platform::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }

    /// Every text of the given windows on screen, none over another; every button on screen.
    void ExpectLaidOut(std::initializer_list<const char*> windows) {
        std::vector<const platform::UILabel*> labels;
        std::vector<const platform::UIButton*> buttons;
        // All windows share the two lists, so text is also compared across windows. The names must
        // not be nested in one another, or a label would be collected twice and overlap itself.
        for (const char* w : windows) Collect(Find(w), labels, buttons);
        ASSERT_FALSE(labels.empty());
        const Size s = GetParam();
        auto onScreen = [&](const platform::Rect& r) {
            // The far edges get half a pixel for rounding: at a width of 540, a right edge of
            // 540.4 passes and 540.6 fails.
            return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(s.width) + 0.5f &&
                   r.y + r.height <= static_cast<float>(s.height) + 0.5f;
        };
        for (const platform::UILabel* l : labels) {
            // The rectangle check sees the label's box and not its glyphs, so the text must also
            // be set to shrink or wrap into that box.
            EXPECT_TRUE(l->shrinkToFit || l->wrap) << l->text << " could spill out of its box";
            EXPECT_TRUE(onScreen(RectOf(*l))) << l->text;
        }
        for (size_t i = 0; i < labels.size(); ++i)
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(Overlap(RectOf(*labels[i]), RectOf(*labels[j])))
                    << labels[i]->text << " / " << labels[j]->text;
        for (const platform::UIButton* b : buttons) EXPECT_TRUE(onScreen(RectOf(*b))) << b->Node().Name();
    }

    // Declared before session, so it is destroyed after it; the session's data folder lies inside.
    ScratchFolder scratch;
    std::unique_ptr<GameSession> session;
};

TEST_P(ScreensTest, TheHudSitsWholeOnScreenWithTheHintClearOfTheBall) {
    ExpectLaidOut({"gameView", "coinView", "ui"});
    // The hint, the counters and the reset control never cover the ball at the start rod.
    const platform::Camera* camera = platform::Camera::Main(session->GetScene());
    ASSERT_NE(camera, nullptr);
    ASSERT_EQ(Table::Instance->Balls().size(), 1u);
    const platform::Vec3 ball = camera->WorldToScreenPoint(Table::Instance->Balls()[0]->Node().Position());
    // Just the ball's centre is projected, so each rectangle is grown by 3% of the shorter side:
    // 16.2 pixels at 540x960, 21.6 at 1280x720.
    const float margin = 0.03f * static_cast<float>(std::min(GetParam().width, GetParam().height));
    for (const char* name : {"tutor", "levelChip", "counter", "reset"}) {
        platform::Rect r = Find(name).GetComponent<platform::RectTransform>()->ScreenRect();
        r = {r.x - margin, r.y - margin, r.width + 2 * margin, r.height + 2 * margin};
        EXPECT_FALSE(r.Contains(platform::Vec2(ball)))
            << name << " covers the ball at " << ball.x << ", " << ball.y;
    }
    // A ball outside the window would pass the checks above without proving anything.
    EXPECT_GT(ball.x, 0);
    EXPECT_LT(ball.x, GetParam().width);
    EXPECT_GT(ball.y, 0);
    EXPECT_LT(ball.y, GetParam().height);
}

TEST_P(ScreensTest, TheEndOfLevelWindowsFitWithThumbSizedButtons) {
    const float shortSide = static_cast<float>(std::min(GetParam().width, GetParam().height));
    for (const char* window : {"failView", "winView"}) {
        SCOPED_TRACE(window);
        SimpleWindow* view = Find(window).GetComponent<SimpleWindow>();
        view->Show();
        Tick(2);
        ExpectLaidOut({window});
        std::vector<const platform::UILabel*> labels;
        std::vector<const platform::UIButton*> buttons;
        Collect(view->Node(), labels, buttons);
        ASSERT_FALSE(buttons.empty());
        // A tenth of the shorter side means at least 54 pixels at 540x960 and 72 at 1280x720.
        for (const platform::UIButton* b : buttons)
            EXPECT_GE(RectOf(*b).height, 0.1f * shortSide) << b->Node().Name();
        // Hidden again so that the next window is not measured with this one still up.
        view->Hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Screens,
                         ScreensTest,
                         ::testing::Values(Size{540, 960}, Size{1280, 720}),
                         [](const ::testing::TestParamInfo<Size>& param_info) {
                             // Gives test names ending in, say, 540x960; GoogleTest wants letters,
                             // digits and underscores here, hence the x.
                             return std::to_string(param_info.param.width) + "x" +
                                    std::to_string(param_info.param.height);
                         });

}  // namespace
