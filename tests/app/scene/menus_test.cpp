// The menus through their buttons, as a player uses them: the settings screen rewrites the
// save file, the shop buys kick power, a paused game stands still and resumes, and nothing
// opens from under the fail window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "app/game_session.h"
#include "flow/player.h"
#include "flow/windows/pause_window.h"
#include "flow/windows/settings_window.h"
#include "match/presentation/direction_visualiser.h"
#include "match/presentation/touch_controller.h"
#include "match/table/ball.h"
#include "match/table/table.h"
#include "platform/audio/mixer.h"
#include "platform/camera/camera.h"
#include "platform/core/host.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Runs the whole game headless on folders of its own, presses its controls by node path or queues
// raw pointer and key input, then ticks so that the game acts on it. The results are read from the
// files on disk, the labels, the scene's flags and the state hash. The running game sits in
// `session`, and a save or preferences file has to be written before Launch to count. A test that
// needs a second game resets `session` first, because assigning a new launch straight over it
// would start the new game while the old one still lives.
class MenusTest : public ::testing::Test {
protected:
    // Runs even when an ASSERT has cut the test short, so the game ends while `scratch` is still
    // alive.
    void TearDown() override { session.reset(); }

    /// Starts the game on `data` (a fresh folder unless a save file was written there).
    std::unique_ptr<GameSession> Launch(const fs::path& data, std::optional<int> level = {}) {
        Options o;
        o.headless = true;
        o.dataDir = data.string();
        o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
        o.level = level;
        SessionError error;
        auto s = GameSession::Start(o, error);
        // EXPECT and not ASSERT, because ASSERT returns void and this function returns a pointer.
        // A failed start is reported with its message and the null pointer goes back to the
        // caller.
        EXPECT_TRUE(s) << error.message;
        return s;
    }
    void Tick(GameSession& s, int n) {
        for (int i = 0; i < n; ++i) s.Tick();
    }
    // A refused press fails the test, but the ASSERT leaves only this helper: the calling test
    // carries on with its next line.
    void Press(GameSession& s, const char* path) { ASSERT_TRUE(s.PressButton(path)) << path; }
    // Parses the file afresh on each call, so a check sees what reached the disk and not what the
    // game holds in memory. Malformed text throws, which gtest reports as a failure.
    static json Save(const fs::path& data) { return json::parse(ReadFile(data / "Saves.dat")); }
    static void WriteSave(const fs::path& data, int coins, int kickLevel) {
        fs::create_directories(data);
        // Same key order and spacing as the text the settings test expects from the game, with
        // only the coins and the kick level filled in.
        WriteFile(data / "Saves.dat",
                  "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":0,\"KickPowerLevel\":" +
                      std::to_string(kickLevel) + ",\"TotalCoins\":" + std::to_string(coins) +
                      "},\"SettingsDataPackage\":{\"music\":true,\"fx\":true,\"controlsType\":"
                      "\"SameWayDragControls\"}}");
    }

    /// Holds the pointer still at the screen's centre for half a second and lets go: a straight
    /// kick. Returns the ball's top speed over the half second after.
    float KickSpeed(GameSession& s) {
        platform::Input& input = s.GetScene().GetInput();
        // Queued input waits for a tick, so the hold is the 30 ticks between Down and Up. Both
        // land on the same point: any distance between them would be a drag and could turn the
        // aim.
        input.QueuePointer(platform::PointerAction::Down, platform::Vec2(270, 300));
        Tick(s, 30);
        input.QueuePointer(platform::PointerAction::Up, platform::Vec2(270, 300));
        // The highest of 30 samples is kept, so a ball that slows or hits something later in the
        // window does not lower the result.
        float top = 0;
        for (int i = 0; i < 30; ++i) {
            s.Tick();
            const platform::Vec3 v = Table::Instance->Balls().front()->Velocity();
            // Speed in the x-z plane only; vertical motion adds nothing.
            top = std::max(top, std::sqrt(v.x * v.x + v.z * v.z));
        }
        return top;
    }

    ScratchFolder scratch;
    std::unique_ptr<GameSession> session;
};

TEST_F(MenusTest, EachSettingsButtonRewritesTheSaveFileWithTheNewValue) {
    const fs::path data = scratch / "data";
    session = Launch(data);
    Tick(*session, 30);
    Press(*session, "menuButtons/gear");
    EXPECT_TRUE(session->GetScene().paused) << "the game stands while the settings are up";
    const struct {
        const char* button;
        const char* key;
        json value;
    } steps[] = {
        {"settingsView/music", "music", false},
        {"settingsView/fx", "fx", false},
        {"settingsView/controls", "controlsType", "InverseDragControls"},
        {"settingsView/music", "music", true},
        {"settingsView/controls", "controlsType", "SameWayDragControls"},
    };
    // The steps build on each other in one game. Music and the controls are each switched twice
    // and end where they began, while fx is switched once and stays off, which is the mix the full
    // text below expects.
    for (const auto& step : steps) {
        Press(*session, step.button);
        session->Tick();
        EXPECT_EQ(Save(data)["SettingsDataPackage"][step.key], step.value) << step.button;
    }
    // Compared as text because a parsed comparison would also accept reordered keys or added
    // spaces.
    EXPECT_EQ(
        ReadFile(data / "Saves.dat"),
        "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":0,\"KickPowerLevel\":0,\"TotalCoins\":0},"
        "\"SettingsDataPackage\":{\"music\":true,\"fx\":false,\"controlsType\":\"SameWayDragControls\"}}")
        << "the format stays byte for byte";
    Press(*session, "settingsView/back");
    EXPECT_FALSE(session->GetScene().paused);
}

TEST_F(MenusTest, TheAimSpeedButtonStepsThroughThreeSpeedsKeptOutsideTheSaveFile) {
    const fs::path data = scratch / "data";
    WriteSave(data, 0, 0);
    const std::string save = ReadFile(data / "Saves.dat");
    session = Launch(data);
    Tick(*session, 30);
    // Looks the controller up through `session` at each call, so the same lambda reads the second
    // game after the relaunch below.
    auto degrees = [&] { return session->GetScene().First<TouchController>()->angleDeltaFactor; };
    EXPECT_EQ(degrees(), 80) << "slow until the player chooses";
    Press(*session, "menuButtons/gear");
    const SettingsWindow* settings = session->GetScene().First<SettingsWindow>();
    EXPECT_EQ(settings->aimLabel->text, "Aim speed: slow");
    // Five presses go once round the cycle and on to fast. The order matters: the drag and the
    // relaunch further down both count on 180 being the last choice.
    const struct {
        const char* name;
        float degrees;
    } steps[] = {{"normal", 120}, {"fast", 180}, {"slow", 80}, {"normal", 120}, {"fast", 180}};
    for (const auto& step : steps) {
        Press(*session, "settingsView/aim");
        session->Tick();
        EXPECT_EQ(settings->aimLabel->text, std::string("Aim speed: ") + step.name);
        EXPECT_EQ(json::parse(ReadFile(data / "prefs.json"))["aimSensitivity"], step.name);
        EXPECT_EQ(degrees(), step.degrees) << "the aim in play follows at once";
    }
    // The speed belongs in prefs.json alone, so the save must still equal the text read before the
    // launch.
    EXPECT_EQ(ReadFile(data / "Saves.dat"), save) << "the save file is not touched";
    Press(*session, "settingsView/back");

    // A quarter inch of drag at 180 degrees per inch (the screen is 96 dpi here).
    platform::Input& input = session->GetScene().GetInput();
    input.QueuePointer(platform::PointerAction::Down, platform::Vec2(270, 300));
    Tick(*session, 30);
    // The drag only says something about the aim once the hold has started aiming, so the test
    // stops here if it has not.
    ASSERT_TRUE(session->GetScene().First<TouchController>()->IsAiming());
    input.QueuePointer(platform::PointerAction::Move, platform::Vec2(270 - 24, 300));
    session->Tick();
    // 24 pixels / 96 dpi = 0.25 inch, and 0.25 x 180 = 45 degrees. At the slow speed the same drag
    // would give 20, so this also shows that the new speed is the one in use.
    EXPECT_FLOAT_EQ(DirectionVisualiser::Instance->CurrentAngle(), 45);

    // The first game has to be gone before the second starts, so the 180 below can only come from
    // what was stored.
    session.reset();
    session = Launch(data);
    EXPECT_EQ(degrees(), 180) << "read back at the next start";
}

TEST_F(MenusTest, TheDragButtonSaysWhichWayTheAimGoesOnScreen) {
    // Each press of the button switches the scheme; the aim markers, seen by the camera, show
    // whether a drag to the right sends the aim right (follows) or left (opposes).
    for (const int presses : {0, 1}) {
        // A folder for each pass, so both start from the default scheme and the number of presses
        // is the only difference.
        const fs::path data = scratch / ("data" + std::to_string(presses));
        session = Launch(data);
        Tick(*session, 30);
        Press(*session, "menuButtons/gear");
        for (int i = 0; i < presses; ++i) Press(*session, "settingsView/controls");
        const std::string label = session->GetScene().First<SettingsWindow>()->controlsLabel->text;
        Press(*session, "settingsView/back");

        platform::Input& input = session->GetScene().GetInput();
        input.QueuePointer(platform::PointerAction::Down, platform::Vec2(270, 300));
        Tick(*session, 30);
        input.QueuePointer(platform::PointerAction::Move, platform::Vec2(270 + 30, 300));
        Tick(*session, 20);
        // The first and the last marker serve as the two ends of the aim line, hence at least two
        // are needed.
        const auto& markers = DirectionVisualiser::Instance->Pointers();
        ASSERT_GE(markers.size(), 2u);
        const platform::Camera* camera = platform::Camera::Main(session->GetScene());
        // Projected to the screen because the label speaks of what the player sees; world
        // coordinates alone do not tell which side is right.
        const float near = camera->WorldToScreenPoint(markers.front()->Position()).x;
        const float far = camera->WorldToScreenPoint(markers.back()->Position()).x;
        // A line whose far end has the larger x leans right, the way the finger went. With near at
        // 270 and far at 300, say, the label has to be "Aim follows finger".
        EXPECT_EQ(label, far > near ? "Aim follows finger" : "Aim opposes finger")
            << "the markers run from x " << near << " to " << far << " after a drag to the right";
        // Without this an aim that never turned would pass as "opposes", since far > near is false
        // for equal ends as well.
        EXPECT_GT(std::abs(far - near), 10) << "the aim turned";
        session.reset();
    }
}

TEST_F(MenusTest, AnAimSpeedStoredWrongStartsAtSlow) {
    // A string that names no speed, a number, and null: the wrong value and the wrong types must
    // all fall back alike.
    for (const char* stored : {"\"turbo\"", "3", "null"}) {
        // The first character of the stored text tells the folders apart, so an added case needs a
        // first character of its own.
        const fs::path data = scratch / (std::string("data") + stored[0]);
        fs::create_directories(data);
        WriteFile(data / "prefs.json", std::string("{\"aimSensitivity\":") + stored + "}");
        session = Launch(data);
        // Read without a single tick: the fallback must be in place as soon as Start returns.
        EXPECT_EQ(session->GetScene().First<TouchController>()->angleDeltaFactor, 80) << stored;
        session.reset();
    }
}

// A player who hears nothing learns why on the settings screen, but only while a sound setting
// is on; the desktop build offers no full screen (its window is the player's to size).
TEST_F(MenusTest, TheSettingsScreenSaysWhenSoundIsOnButCannotBeHeard) {
    session = Launch(scratch / "data");
    Tick(*session, 30);
    Press(*session, "menuButtons/gear");
    session->Tick();
    platform::SceneNode* settings = nullptr;
    platform::Scene& scene = session->GetScene();
    for (int i = 0; i < scene.RootCount() && !settings; ++i)
        settings = scene.GetRoot(i)->FindChild("settingsView");
    ASSERT_NE(settings, nullptr);
    platform::SceneNode* note = settings->FindChild("audioNote");
    ASSERT_NE(note, nullptr);
    const platform::UILabel* line = note->GetComponentInChildren<platform::UILabel>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(settings->FindChild("fullScreen"), nullptr) << "the desktop build offers no full screen";

    platform::audio::Mixer mixer;
    const struct {
        const char* press;  // nullptr: none
        bool output;
        bool said;
    } cases[] = {
        {nullptr, false, true},               // both on, no output
        {nullptr, true, false},               // both on, an output
        {"settingsView/music", false, true},  // sounds still on
        {"settingsView/fx", false, false},    // both off: nothing to hear
        {"settingsView/music", false, true},
    };
    // The presses add up from row to row: the third turns music off, the fourth turns fx off too,
    // and the fifth brings music back. Moving a row changes what the later ones test.
    for (const auto& c : cases) {
        if (c.press) Press(*session, c.press);
        platform::audio::SetOutput(c.output ? &mixer : nullptr);
        // The tick follows both the press and the change of output, so the line is judged on the
        // new state of each.
        session->Tick();
        EXPECT_EQ(!line->text.empty(), c.said)
            << (c.press ? c.press : "") << " output " << c.output << ": '" << line->text << "'";
    }
    // The output is global and `mixer` is local to this test, so the pointer must be cleared
    // before the mixer goes out of scope.
    platform::audio::SetOutput(nullptr);
}

TEST_F(MenusTest, TheShopBuysTheNextLevelWithEnoughCoinsAndTheNextKickIsStronger) {
    const fs::path weak = scratch / "weak", strong = scratch / "strong";
    WriteSave(weak, 0, 0);
    session = Launch(weak);
    Tick(*session, 60);
    const float weakSpeed = KickSpeed(*session);
    session.reset();

    WriteSave(strong, 1000, 0);
    session = Launch(strong);
    Tick(*session, 30);
    Player& player = *Player::Instance();
    // Taken before the purchase, because the cost is that of the next level and the purchase moves
    // the level on.
    const int price = player.NextKickPowerCost();
    // With a price of zero the coin checks below would pass though nothing was paid.
    ASSERT_GT(price, 0);
    Press(*session, "menuButtons/shop");
    Tick(*session, 40);
    Press(*session, "shopView/buy");
    EXPECT_EQ(player.KickPowerLevel(), 1);
    EXPECT_EQ(player.Coins(), 1000 - price);
    // The coins and the level are checked in the player and again in the file, so a purchase that
    // was never saved fails.
    EXPECT_EQ(Save(strong)["PlayerDataPackage"]["TotalCoins"], 1000 - price);
    EXPECT_EQ(Save(strong)["PlayerDataPackage"]["KickPowerLevel"], 1);
    Press(*session, "shopView/close");
    Tick(*session, 40);
    const float strongSpeed = KickSpeed(*session);
    // Two per cent of margin keeps a rounding difference from passing as a stronger kick: a weak
    // top speed of 10 asks for more than 10.2.
    EXPECT_GT(strongSpeed, weakSpeed * 1.02f) << weakSpeed << " then " << strongSpeed;
}

TEST_F(MenusTest, TheShopCannotBuyWithoutTheCoinsOrPastTheLastLevel) {
    const struct { int coins, level; } cases[] = {{0, 0}, {5, 4}};  // level 4 is the table's last
    for (const auto& c : cases) {
        const fs::path data = scratch / ("data" + std::to_string(c.level));
        WriteSave(data, c.coins, c.level);
        const std::string before = ReadFile(data / "Saves.dat");
        session = Launch(data);
        Tick(*session, 30);
        Press(*session, "menuButtons/shop");
        Tick(*session, 40);
        EXPECT_FALSE(session->PressButton("shopView/buy")) << "the buy button is disabled";
        // Calls the purchase directly as well, since a disabled button alone would not show that
        // the purchase itself refuses.
        EXPECT_FALSE(Player::Instance()->BuyKickPower());
        EXPECT_EQ(Player::Instance()->Coins(), c.coins);
        EXPECT_EQ(Player::Instance()->KickPowerLevel(), c.level);
        EXPECT_EQ(ReadFile(data / "Saves.dat"), before) << "nothing was written";
        session.reset();
    }
}

TEST_F(MenusTest, APausedGameStandsStillAndResumesWhereItStopped) {
    // A level with moving rods, so a frame that ran would show.
    constexpr int kLevel = 9;
    session = Launch(scratch / "paused", kLevel);
    Tick(*session, 100);
    session->GetScene().GetInput().QueueKey(platform::Input::kEscape);
    session->Tick();
    ASSERT_TRUE(session->GetScene().paused);
    // Taken after the tick that handled Escape, so it is the state the pause has to keep.
    const std::string held = session->StateHash();
    for (int i = 0; i < 600; ++i) {
        session->Tick();
        // ASSERT, so a game that moves while paused is reported once, at its first wrong frame,
        // and not up to 600 times.
        ASSERT_EQ(session->StateHash(), held) << "paused frame " << i;
    }
    Press(*session, "pauseView/resume");
    Tick(*session, 50);
    const std::string resumed = session->StateHash();
    // Shows that the hash does change when the game runs; with a constant hash the 600 checks
    // above would prove nothing.
    EXPECT_NE(resumed, held);
    session.reset();

    // The same game without the pause: the same state after the same number of game frames.
    session = Launch(scratch / "straight", kLevel);
    // 100 ticks before Escape, 1 that handles it and 50 after the resume make 151. The tick that
    // handles Escape still counts as a game frame, and the 600 paused ones do not.
    Tick(*session, 151);
    EXPECT_EQ(session->StateHash(), resumed);
}

TEST_F(MenusTest, FocusLossPausesAndEscapeOnThePausePanelQuits) {
    session = Launch(scratch / "data");
    Tick(*session, 30);
    platform::Scene& scene = session->GetScene();
    scene.First<PauseWindow>()->OfferQuit(true);  // as on the desktop, also in the browser's tests
    scene.GetInput().QueueFocusLost();
    session->Tick();
    EXPECT_TRUE(scene.paused);
    Press(*session, "pauseView/settings");
    // One Escape per tick, each meant for the window on top: this one may close only the settings,
    // leaving the game paused and no quit requested, and the next one reaches the panel.
    scene.GetInput().QueueKey(platform::Input::kEscape);  // leaves the settings for the panel
    session->Tick();
    EXPECT_TRUE(scene.paused);
    EXPECT_FALSE(scene.QuitRequested());
    scene.GetInput().QueueKey(platform::Input::kEscape);
    session->Tick();
    EXPECT_TRUE(scene.QuitRequested());
}

TEST_F(MenusTest, WhereTheProgramCannotQuitThePausePanelOffersNoQuitAndEscapeResumes) {
    session = Launch(scratch / "data");
    Tick(*session, 30);
    platform::Scene& scene = session->GetScene();
    PauseWindow* pause = scene.First<PauseWindow>();
    ASSERT_NE(pause, nullptr);
    // Has to come before the first OfferQuit call, which replaces the platform's own answer.
    EXPECT_EQ(pause->QuitOffered(), platform::host::CanQuit()) << "as the platform says";
    pause->OfferQuit(true);  // as on the desktop
    platform::UIButton* quit = platform::FindButton(scene, "pauseView/quit");
    platform::UIButton* settings = platform::FindButton(scene, "pauseView/settings");
    ASSERT_TRUE(quit && settings);
    // Returns the rectangle by value, so the sizes taken with Quit shown stay as they were when
    // the card changes.
    auto rectOf = [](const platform::SceneNode& n) {
        return n.GetComponent<platform::RectTransform>()->ScreenRect();
    };
    scene.GetInput().QueueKey(platform::Input::kEscape);
    session->Tick();
    const platform::Rect withQuit = rectOf(*pause->card);
    const platform::Rect settingsWithQuit = rectOf(settings->Node());

    pause->OfferQuit(false);  // as in a page
    session->Tick();
    EXPECT_FALSE(quit->IsInteractable());
    EXPECT_FALSE(quit->Node().ActiveInHierarchy()) << "not drawn either";
    EXPECT_FALSE(session->PressButton("pauseView/quit"));
    const platform::Rect card = rectOf(*pause->card);
    // A card of 400 pixels, for example, has to shrink below 340, so hiding the button without
    // closing its gap fails.
    EXPECT_LT(card.height, withQuit.height * 0.85f) << "the card closes up";
    EXPECT_NEAR(card.y + card.height * 0.5f, withQuit.y + withQuit.height * 0.5f, 1) << "still centred";
    const platform::Rect s = rectOf(settings->Node());
    // Screen y grows upward, so s.y - card.y is the space from the card's lower edge to the
    // settings button. If that was 100 pixels with Quit shown, more than 30 must remain.
    EXPECT_GT(s.y - card.y, (settingsWithQuit.y - withQuit.y) * 0.3f) << "room under the last button";
    scene.GetInput().QueueKey(platform::Input::kEscape);
    session->Tick();
    EXPECT_FALSE(scene.QuitRequested());
    EXPECT_FALSE(scene.paused) << "Escape on the panel resumes";

    pause->OfferQuit(true);
    // ActiveSelf and not ActiveInHierarchy: the panel closed with the resume, so the button is
    // hidden by its parents whatever its own flag says. No tick runs in between, so OfferQuit must
    // restore button and height at once.
    EXPECT_TRUE(quit->Node().ActiveSelf());
    EXPECT_FLOAT_EQ(rectOf(*pause->card).height, withQuit.height) << "and opens again";
}

TEST_F(MenusTest, ControlsUnderTheFailWindowTakeNoPress) {
    // The same failed game with a press on one control, and with none: the states must agree.
    const auto failed = [this](const char* name) {
        auto s = Launch(scratch / name);
        Tick(*s, 30);
        Table::EvFailed.Fire(0);
        // Long enough for the beat after the loss to pass and the fail window to come up.
        Tick(*s, 80);
        return s;
    };
    session = failed("untouched");
    // Matches the 30 ticks that follow each press below. Every game hashed here has run 30 + 80 +
    // 30 = 140 ticks, without which the hashes could not be compared.
    Tick(*session, 30);
    const std::string untouched = session->StateHash();
    session.reset();

    const struct {
        const char* control;
        const char* folder;
    } controls[] = {{"ui/reset", "reset"}, {"menuButtons/gear", "gear"}, {"menuButtons/shop", "shop"}};
    for (const auto& [control, folder] : controls) {
        session = failed(folder);
        platform::Scene& scene = session->GetScene();
        const platform::UIButton* button = platform::FindButton(scene, control);
        ASSERT_NE(button, nullptr) << control;
        EXPECT_FALSE(button->IsInteractable()) << control;
        EXPECT_FALSE(session->PressButton(control)) << control << ": a press does nothing";
        Tick(*session, 30);
        // PressButton returning false says only that the press was refused; the equal hash shows
        // that the game's state did not change either.
        EXPECT_EQ(session->StateHash(), untouched) << control;
        EXPECT_FALSE(scene.paused) << control;
        for (const char* menu : {"settingsView/back", "shopView/close", "pauseView/resume"})
            EXPECT_FALSE(platform::FindButton(scene, menu)->Node().ActiveInHierarchy())
                << control << " opened " << menu;
        // Dismissing the window must give the control back, so it was blocked by the window and
        // not switched off for good.
        ASSERT_TRUE(session->PressButton("failView/next"));
        Tick(*session, 10);
        EXPECT_TRUE(button->IsInteractable()) << control << ": back once the window is gone";
        session.reset();
    }
}

}  // namespace
