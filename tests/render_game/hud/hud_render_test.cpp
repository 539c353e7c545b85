// The heads-up screens of the real game drawn offscreen: the fail window's three texts after
// the beat, the hint's states (scheme, close, return, hidden in flight) on its opaque card,
// the reset control's mark and the control standing down under a window, and the shop's buy
// button greyed out without the coins. Set TABLEFOOT_SHOTS to a folder to keep the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "flow/player.h"
#include "flow/player_settings.h"
#include "flow/windows/fail_reason.h"
#include "match/presentation/looks/button_feel.h"
#include "match/presentation/looks/covered_control.h"
#include "match/presentation/looks/tutor_hint.h"
#include "match/presentation/touch_controller.h"
#include "match/rods/rod.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "platform/ui/ui_label.h"
#include "render_game/game_render_fixture.h"

namespace {

// All three channels must exceed 200, so a strong single colour fails, and so do white letters
// once they are dimmed to 200 or less.
bool Light(const uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}
/// Red or green stronger than blue: a man or the pitch, not the navy HUD or white letters.
bool Colourful(const uint8_t* p) {
    // Bytes are widened to int before the addition, so a high blue cannot wrap round. A green of
    // (60, 120, 50) passes as 120 > 75; white (255, 255, 255) fails as 255 is not above 280.
    return p[0] > p[2] + 25 || p[1] > p[2] + 25;
}
/// The windows' navy card.
bool Panel(const uint8_t* p) {
    // Blue has to lead red as well as lie in its range, which keeps neutral dark greys out: (20,
    // 30, 60) passes, (45, 45, 45) fails because 45 is not above 60.
    return p[0] < 50 && p[1] < 60 && p[2] > 35 && p[2] < 95 && p[2] > p[0] + 15;
}

class HudRenderTest : public GameRenderFixture<> {
protected:
    // A skip or a fatal failure inside Open marks the test itself, and GoogleTest then does not
    // run its body, so the tests use the session without checking it.
    void SetUp() override { Open(540, 960); }

    template <class T>
    T* Find() {
        return GameScene().First<T>();
    }
    using GameRenderFixture::Count;
    /// Light pixels of the area.
    static int Count(const platform::Image& image, platform::Rect area) { return Count(image, area, Light); }
    /// Mean brightness of an area, 0..255.
    static float Brightness(const platform::Image& image, platform::Rect area) {
        double sum = 0;
        int n = 0;
        // The area is not clipped to the image here, unlike in the fixture's Count, so it must lie
        // wholly inside the frame.
        for (int y = static_cast<int>(area.y); y < static_cast<int>(area.y + area.height); ++y)
            for (int x = static_cast<int>(area.x); x < static_cast<int>(area.x + area.width); ++x) {
                const uint8_t* p = image.Pixel(x, y);
                sum += (p[0] + p[1] + p[2]) / 3.0;
                ++n;
            }
        // An area without pixels gives 0 instead of a division by zero.
        return n ? static_cast<float>(sum / n) : 0;
    }
    static platform::Rect ScreenRect(const platform::SceneNode& n) {
        // The node must have a RectTransform; the component is used without a null check.
        return n.GetComponent<platform::RectTransform>()->ScreenRect();
    }
    /// Letters drawn in a label's rectangle: light, but not a light box.
    void ExpectLetters(const platform::Image& frame,
                       const platform::UILabel& label,
                       const std::string& what) {
        const platform::Rect r = ScreenRect(label.Node());
        const int area = static_cast<int>(r.width * r.height), letters = Count(frame, r);
        // The bounds scale with the label: a 200 by 40 rectangle has 8000 pixels, so more than 200
        // and fewer than 4000 must be light. Missing text fails the first bound, a filled box the
        // second.
        EXPECT_GT(letters, area / 40) << what << ": letters drawn";
        EXPECT_LT(letters, area / 2) << what << ": letters, not a box";
    }
};

TEST_F(HudRenderTest, FailWindowWaitsABeatThenSaysWhatEndedTheLevel) {
    Play(90);
    FailReason* reason = Find<FailReason>();
    ASSERT_NE(reason, nullptr);
    Man* opponent = Table::Instance->OpponentRods().at(0)->men.at(0);
    struct Case {
        FailReason::Cause cause;
        const char* title;
        const char* file;
    };
    const Case cases[] = {{FailReason::Cause::OpponentMan, "Blocked!", "fail_opponent.png"},
                          {FailReason::Cause::EndWall, "Off the wall!", "fail_wall.png"},
                          {FailReason::Cause::OwnGoal, "Own goal!", "fail_own_goal.png"}};
    for (const Case& c : cases) {
        // The cause is recorded before the failure fires. Only a block by an opponent comes with a
        // man; the other causes pass null.
        reason->Note(c.cause, c.cause == FailReason::Cause::OpponentMan ? opponent : nullptr);
        Table::EvFailed.Fire(0);
        // Six frames must still fall within the beat, and the 70 played below must carry the
        // window past it.
        const platform::Image beat = Play(6);
        EXPECT_TRUE(reason->InBeat()) << c.title;
        const platform::UILabel& title = *reason->title;
        EXPECT_EQ(title.text, c.title);
        // The card is the title's grandparent. Its rectangle is measured during the beat, and the
        // same area is counted again once the window shows.
        const platform::Rect card = ScreenRect(*title.Node().Parent()->Parent());
        const int area = static_cast<int>(card.width * card.height);
        EXPECT_LT(Count(beat, card, Panel), area / 20) << c.title << ": the card waits for the beat";
        Keep(beat, std::string("beat_") + c.file);
        const platform::Image shown = Play(70);
        EXPECT_GT(Count(shown, card, Panel), area / 2) << c.title << ": then shows";
        EXPECT_FALSE(reason->InBeat());
        ExpectLetters(shown, title, c.title);
        ExpectLetters(shown, *reason->subtitle, c.title);
        EXPECT_EQ(reason->subtitle->text, FailReason::SubtitleFor(c.cause));
        Keep(shown, c.file);
        // The window has to be closed and play resumed before the next cause is tried, so a failed
        // press ends the test instead of spoiling the later rounds.
        ASSERT_TRUE(session->PressButton("failView/next"));
        Play(90);
    }
}

TEST_F(HudRenderTest, ResetControlStandsDownUnderTheFailWindow) {
    const platform::Image before = Play(90);
    platform::UIButton* reset = platform::FindButton(GameScene(), "ui/reset");
    ASSERT_NE(reset, nullptr);
    const platform::Rect r = ScreenRect(reset->Node());
    // The count of light pixels while the control is live is the yardstick for the dimmed picture:
    // with 400 here, fewer than 200 may remain under the window.
    const int glyph = Count(before, r);
    EXPECT_GT(glyph, 30) << "the mark is drawn";
    EXPECT_TRUE(reset->IsInteractable());
    Table::EvFailed.Fire(0);
    // Long enough for the beat to pass, so the fail window is up when the control is checked.
    const platform::Image covered = Play(80);
    Keep(covered, "reset_inactive.png");
    EXPECT_FALSE(reset->IsInteractable());
    EXPECT_FALSE(platform::UIEventSystem::Press(*reset)) << "a press does nothing";
    EXPECT_LT(Count(covered, r), glyph / 2) << "drawn dimmed";
    ASSERT_TRUE(session->PressButton("failView/next"));
    Play(10);
    EXPECT_TRUE(reset->IsInteractable()) << "back once the window is gone";
}

TEST_F(HudRenderTest, TheResetMarkIsABallInsideAnOpenRing) {
    const platform::Image frame = Play(90);
    Keep(frame, "reset_mark.png");
    const platform::Rect r = ScreenRect(*Node("arrow"));
    const int cx = static_cast<int>(r.x + r.width / 2), cy = static_cast<int>(r.y + r.height / 2);
    // From the centre to the right: the ball, a dark gap, the ring, the chip again. A mark that
    // runs together (a blob) shows one light run.
    int runs = 0;
    // Starting from dark makes a light centre pixel count as the start of the first run.
    bool light = false;
    for (int x = cx; x < static_cast<int>(r.x + r.width); ++x) {
        const bool now = Light(frame.Pixel(x, cy));
        // A run is counted where dark turns to light, so its width does not matter: light, light,
        // dark, light, dark gives 2.
        if (now && !light) ++runs;
        light = now;
    }
    EXPECT_EQ(runs, 2) << "ball and ring apart";
    // The ring is open at the upper left, where its head points: just above the centre line
    // the left side is bare, the right side is ring.
    const platform::Rect left{r.x, static_cast<float>(cy + 2), r.width * 0.25f, r.height * 0.15f};
    // Mirrors the left strip at the same height. For a mark 40 pixels square, the strips cover
    // columns 0 to 10 and 30 to 40, both 6 pixels tall.
    const platform::Rect right{r.x + r.width * 0.75f, left.y, left.width, left.height};
    EXPECT_EQ(Count(frame, left), 0);
    EXPECT_GT(Count(frame, right), static_cast<int>(right.width * right.height / 4));
}

TEST_F(HudRenderTest, TheHintsCardHidesTheTableBehindItsText) {
    const platform::Image frame = Play(120);
    TutorHint* hint = Find<TutorHint>();
    ASSERT_NE(hint, nullptr);
    // Has to hold before the pixels are judged: with the hint away, the text's rectangle would
    // show the table itself.
    ASSERT_TRUE(hint->Wanted());
    const platform::Rect text = ScreenRect(hint->text->Node());
    // Not one pixel is allowed, since a little of a man showing through would already mean the
    // card is not opaque.
    EXPECT_EQ(Count(frame, text, Colourful), 0) << "no man nor pitch shows through";
    ExpectLetters(frame, *hint->text, "hint");
}

TEST_F(HudRenderTest, TheShopsBuyButtonGreysOutWithoutTheCoins) {
    Play(60);
    ASSERT_TRUE(session->PressButton("menuButtons/shop"));
    platform::Image frame = Play(60);
    Keep(frame, "shop_poor.png");
    platform::UIButton* buy = platform::FindButton(GameScene(), "shopView/buy");
    ASSERT_NE(buy, nullptr);
    ASSERT_FALSE(buy->IsInteractable()) << "a fresh player has no coins";
    const platform::Rect r = ScreenRect(buy->Node());
    // The face's middle band, above and below the caption.
    const platform::Rect band{r.x + r.width * 0.1f, r.y + r.height * 0.08f, r.width * 0.8f, r.height * 0.12f};
    auto green = [](const uint8_t* p) { return p[1] > p[0] + 60 && p[1] > p[2] + 40; };
    // Grey means the channels lie close together: (120, 125, 130) has a spread of 10. The floor on
    // red keeps near-black from passing.
    auto grey = [](const uint8_t* p) {
        return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) < 30 && p[0] > 60;
    };
    const int area = static_cast<int>(band.width * band.height);
    // Multiplying before dividing matters in integers, as 9 / 10 alone would be 0. The remaining
    // tenth leaves room for pixels that miss the colour test.
    EXPECT_GT(Count(frame, band, grey), area * 9 / 10) << "grey";
    EXPECT_EQ(Count(frame, band, green), 0) << "not the live green";
    // A press on it does not sink it.
    const platform::Vec2 centre(r.x + r.width / 2, r.y + r.height / 2);
    // The pointer stays down while the scale is read, because a button that sinks would do so
    // during the hold. The release below ends the press before the coins arrive.
    GameScene().GetInput().QueuePointer(platform::PointerAction::Down, centre);
    Play(10);
    EXPECT_FLOAT_EQ(buy->Node().GetComponent<ButtonFeel>()->Scale(), 1);
    GameScene().GetInput().QueuePointer(platform::PointerAction::Up, centre);
    Play(2);

    // Coins are added while the shop is open, so the button has to notice the change by itself
    // within two frames.
    Player::Instance()->OnAddCoins(50);
    frame = Play(2);
    EXPECT_TRUE(buy->IsInteractable());
    EXPECT_GT(Count(frame, band, green), area * 9 / 10) << "green again with the coins";
}

TEST_F(HudRenderTest, HintFollowsTheSchemeClosesAloneAndComesBackAfterAnIdleWait) {
    platform::Image frame = Play(120);
    TutorHint* hint = Find<TutorHint>();
    ASSERT_NE(hint, nullptr);
    platform::SceneNode& tutor = hint->Node();
    // A reference to the live label, so the later checks read whatever text the hint has by then.
    const platform::UILabel& text = *hint->text;
    EXPECT_TRUE(hint->Wanted()) << "the start rod holds the ball";
    EXPECT_NE(text.text.find("Drag right to aim left"), std::string::npos) << text.text;
    EXPECT_EQ(text.text.find("stop the ball"), std::string::npos) << "the ball stands still: " << text.text;
    ExpectLetters(frame, text, "hint");
    Keep(frame, "hint_same_way.png");
    // Measured once while the hint shows, so the brightness before and after closing is taken over
    // the same pixels.
    const platform::Rect chip = ScreenRect(tutor);
    const float shownBrightness = Brightness(frame, chip);

    // The scheme changes while the hint is up, and its words must follow within two frames without
    // reopening it.
    PlayerSettings::SetControlsType(PlayerControl::ControlsTypes::InverseDragControls);
    frame = Play(2);
    EXPECT_NE(text.text.find("Drag right to aim right"), std::string::npos) << text.text;
    Keep(frame, "hint_inverse.png");

    const platform::UILabel* level = Node("levelChip")->GetComponentInChildren<platform::UILabel>();
    ASSERT_TRUE(session->PressButton("tutor/close"));
    frame = Play(40);
    EXPECT_LT(tutor.GetComponent<platform::CanvasGroup>()->alpha, 0.05f) << "the hint is put away";
    // With the dark chip gone the brighter scene behind it shows, so the mean must rise by more
    // than 15 of 255.
    EXPECT_GT(Brightness(frame, chip), shownBrightness + 15) << "and its dark chip is gone";
    ExpectLetters(frame, *level, "the level label stays");
    EXPECT_TRUE(Node("coinView")->ActiveInHierarchy()) << "the coin counter stays";
    Keep(frame, "hint_closed.png");

    // The wait is turned into frames at 60 a second, with 30 more for the hint to fade back in: an
    // idleReturn of 5 would give 330 frames.
    frame = Play(static_cast<int>(hint->idleReturn * 60) + 30);
    EXPECT_TRUE(hint->Wanted()) << "back after the held ball waited";
    EXPECT_GT(tutor.GetComponent<platform::CanvasGroup>()->alpha, 0.9f);
    ExpectLetters(frame, text, "returned hint");
}

TEST_F(HudRenderTest, HintIsAwayWhileTheBallFlies) {
    Play(120);
    TutorHint* hint = Find<TutorHint>();
    ASSERT_NE(hint, nullptr);
    // Fires the kick event directly, so no drag has to be played out on the screen.
    TouchController::EvKick.Fire(0);
    // Still on its way up the table.
    const platform::Image frame = Play(14);
    EXPECT_FALSE(hint->Wanted());
    // The bound is looser than the one after closing, because 14 frames may catch the hint while
    // it is still fading.
    EXPECT_LT(hint->Node().GetComponent<platform::CanvasGroup>()->alpha, 0.25f);
    Keep(frame, "hint_in_flight.png");
}

}  // namespace
