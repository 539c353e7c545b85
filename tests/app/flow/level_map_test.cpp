// The level map and the goal of each level, as a player meets them through the real scene and
// files: the map stands the game still and gives it back as it was, a won level replays from it
// without touching progress, the complete window counts the attempts over fails and resets,
// and the bests reach bests.json and the map while Saves.dat keeps its exact bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "flow/game_controller.h"
#include "flow/level_attempts.h"
#include "flow/player.h"
#include "match/table/ball.h"
#include "match/table/coin.h"
#include "match/table/goal.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_label.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Plays the real game without a window through a fixture: a launch writes a save file into a
// scratch folder and starts a session, presses and ticks drive it, and the checks read labels,
// state hashes and the files left behind. The save text built here serves both as the starting
// file and as the exact bytes expected afterwards. Level numbers come in two forms: the save and
// LevelId count from 0, while the map, the windows, the bests and the analytics count from 1, so
// LevelId 5 is "level 6". A last test feeds the attempt counter by itself, with no session.
std::string SaveText(int unlocked, int coins) {
    return "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":" + std::to_string(unlocked) +
           ",\"KickPowerLevel\":0,\"TotalCoins\":" + std::to_string(coins) +
           "},\"SettingsDataPackage\":{\"music\":true,\"fx\":true,\"controlsType\":\"SameWayDragControls\"}}";
}

// Launch has to come before the other helpers, since they work on the running session or on the
// table and player it brings up. The folder belongs to the test and not to the session, so a
// second Launch in one test finds the files the first left.
class LevelMapTest : public ::testing::Test {
protected:
    // Ends the game while the scratch folder still exists, before the fixture's members are
    // destroyed.
    void TearDown() override { session.reset(); }

    /// Starts the game on `data`, with this progress in its save file when given.
    void Launch(std::optional<int> unlocked = {}, int coins = 0, int width = 540, int height = 960) {
        fs::create_directories(data);
        // Without `unlocked` the save file is left alone, so a relaunch goes on from what the last
        // session wrote, and a first launch starts with no save at all.
        if (unlocked) WriteFile(data / "Saves.dat", SaveText(*unlocked, coins));
        Options o;
        o.headless = true;
        o.dataDir = data.string();
        o.eventsFile = events.string();
        o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
        o.width = width;
        o.height = height;
        SessionError error;
        // Start runs before the assignment drops an old session, so a test that launches twice
        // resets `session` first and two games never overlap.
        session = GameSession::Start(o, error);
        ASSERT_TRUE(session) << error.message;
        Tick(10);
    }
    void Tick(int n = 1) {
        for (int i = 0; i < n; ++i) session->Tick();
    }
    platform::Scene& S() { return session->GetScene(); }
    Table& T() { return *Table::Instance; }
    Player& P() { return *Player::Instance(); }
    bool Press(const std::string& path) { return session->PressButton(path); }
    bool Shown(const char* window) {
        const platform::SceneNode* n = Node(window);
        return n && n->ActiveSelf();
    }
    platform::SceneNode* Node(const char* name) {
        // Roots are searched in order and the first hit wins, so a name found under two roots
        // gives the node under the earlier one.
        for (int i = 0; i < S().RootCount(); ++i)
            if (platform::SceneNode* n = S().GetRoot(i)->FindChild(name)) return n;
        return nullptr;
    }
    /// The text of the first label under `child` of the node `name`.
    std::string Text(const char* name, const char* child) {
        const platform::SceneNode* n = Node(name);
        const platform::SceneNode* c = n ? n->FindChild(child) : nullptr;
        const platform::UILabel* l = c ? c->GetComponentInChildren<platform::UILabel>() : nullptr;
        return l ? l->text : "<none>";
    }
    /// Puts the ball in a goal, as a shot would: the opponent's wins, the player's own fails.
    void Score(bool ownGoal) {
        std::vector<Goal*> goals;
        for (int i = 0; i < S().RootCount(); ++i) S().GetRoot(i)->GetComponentsInChildren<Goal>(goals);
        // `isPlayer` marks the goal the player defends, so asking for the own goal means asking
        // for the one whose flag is true.
        const auto goal =
            std::find_if(goals.begin(), goals.end(), [&](Goal* g) { return g->isPlayer == ownGoal; });
        ASSERT_NE(goal, goals.end());
        T().ball()->Node().SetPosition((*goal)->Node().Position());
        // The table needs a tick to notice the ball. The loop stops at the first tick that ends
        // the game, so five is a limit and not a fixed wait.
        for (int i = 0; i < 5 && !T().GameFinished(); ++i) Tick();
        ASSERT_TRUE(T().GameFinished());
    }
    // Moves the ball onto the first coin found. It may touch a neighbour too, so callers read the
    // number taken from the game rather than assume 1.
    void TakeACoin() {
        Coin* coin = T().additionalObjects->GetComponentInChildren<Coin>();
        ASSERT_NE(coin, nullptr);
        T().ball()->Node().SetPosition(coin->Node().Position());
        Tick(2);
    }
    // Counts what is under the table's additional objects at the time of the call, so a test that
    // needs the level's full number asks before it takes a coin.
    int CoinsOnTable() {
        std::vector<Coin*> coins;
        T().additionalObjects->GetComponentsInChildren<Coin>(coins, true);
        return static_cast<int>(coins.size());
    }
    std::string SaveBytes() { return ReadFile(data / "Saves.dat"); }
    json Bests() { return json::parse(ReadFile(data / "bests.json")); }
    std::vector<std::string> Analytics() {
        // The log is read back from its file, so events still held in memory have to be written
        // out first.
        session->FlushEvents();
        std::vector<std::string> out;
        const std::string text = ReadFile(events);
        size_t start = 0;
        while (start < text.size()) {
            // A last line without a newline makes find return npos, which min cuts to the text's
            // length; `start` then lands past the end and the loop stops.
            const size_t end = std::min(text.find('\n', start), text.size());
            const json e = json::parse(text.substr(start, end - start));
            // Keeps only analytics events, in file order. One named level_started with level 6
            // becomes "level_started 6"; other events in the log are skipped.
            if (e.contains("analytics"))
                out.push_back(e["analytics"].get<std::string>() + " " + e["level"].dump());
            start = end + 1;
        }
        return out;
    }

    // Declared first because `data` and `events` are built from it, and members are initialised in
    // the order of declaration.
    ScratchFolder scratch;
    const fs::path data = scratch / "data";
    const fs::path events = scratch / "events.jsonl";
    std::unique_ptr<GameSession> session;
};

// Compares two runs by their state hash. The first plays 90 ticks, sits behind the map for 200 and
// plays 50 more; the second plays 140 without a map. Equal hashes mean the map cost the game no
// frames and changed nothing in it.
TEST_F(LevelMapTest, TheMapStandsTheGameStillAndClosingItGivesTheGameBackAsItWas) {
    // A level with moving rods, so a frame that ran would show.
    Launch(9);
    Tick(90);
    ASSERT_TRUE(Press("gameView/levelButton"));
    ASSERT_TRUE(S().paused);
    EXPECT_TRUE(Shown("levelMapView"));
    // Taken after the press, so the later comparisons cover the time the map is open, including
    // the page turns.
    const std::string held = session->StateHash();
    for (const char* button : {"levelMapView/nextPage", "levelMapView/prevPage"}) {
        ASSERT_TRUE(Press(button)) << button;
        Tick(100);
        ASSERT_EQ(session->StateHash(), held) << "the game moved behind the map after " << button;
    }
    ASSERT_TRUE(Press("levelMapView/close"));
    EXPECT_FALSE(S().paused);
    Tick(50);
    const std::string resumed = session->StateHash();
    session.reset();

    // The same game without the map: the same state after the same number of game frames.
    fs::remove_all(data);
    // Writes the same save into an emptied folder, so nothing the first run stored can make the
    // second one differ.
    Launch(9);
    Tick(90 + 50);
    EXPECT_EQ(session->StateHash(), resumed);
}

TEST_F(LevelMapTest, AWonLevelReplaysFromTheMapWithoutLosingOrSkippingProgress) {
    Launch(5, 40);
    ASSERT_EQ(T().LevelId(), 5);
    // The launch has already run ten ticks, so these bytes are the file as the running game leaves
    // it, and any later write that changes a value shows against them.
    const std::string saved = SaveBytes();
    ASSERT_TRUE(Press("gameView/levelButton"));
    // Stops 1-5 won, 6 to beat, the rest locked.
    EXPECT_FALSE(Press("levelMapView/cell7")) << "a locked level takes no press";
    EXPECT_TRUE(Shown("levelMapView"));
    // On the first page the cell number is the level number, so cell3 is level 3, whose LevelId is
    // 2.
    ASSERT_TRUE(Press("levelMapView/cell3"));
    EXPECT_FALSE(Shown("levelMapView"));
    EXPECT_FALSE(S().paused);
    Tick(10);
    EXPECT_EQ(T().LevelId(), 2);
    EXPECT_EQ(P().LastUnlockedLevel(), 5) << "starting an earlier level lowers nothing";
    EXPECT_EQ(SaveBytes(), saved) << "and writes nothing";

    Score(false);
    EXPECT_EQ(P().LastUnlockedLevel(), 5) << "winning it skips nothing ahead";
    // The save still points at LevelId 5, so the button names level 6 and not level 4, the one
    // after the level just won.
    EXPECT_EQ(Text("winView", "next"), "Back to level 6");
    ASSERT_TRUE(Press("winView/restart"));
    Tick(10);
    EXPECT_EQ(T().LevelId(), 2) << "Replay replays the level just won";
    Score(false);
    ASSERT_TRUE(Press("winView/next"));
    Tick(10);
    EXPECT_EQ(T().LevelId(), 5) << "Next goes back to the level to beat";
    EXPECT_EQ(SaveBytes(), saved) << "no coins were taken, so nothing changed";
    // The launch starts level 6 and the map starts level 3. Replay logs a restart and then a
    // start, and Next starts level 6 again. Level 6 has no completed entry because it was left
    // through the map.
    EXPECT_EQ(Analytics(),
              (std::vector<std::string>{"level_started 6",
                                        "level_started 3",
                                        "level_completed 3",
                                        "level_restarted 3",
                                        "level_started 3",
                                        "level_completed 3",
                                        "level_started 6"}));
}

TEST_F(LevelMapTest, TheCompleteWindowCountsAttemptsOverFailsAndResetsAndTheBestIsKeptApart) {
    Launch(1);  // level 2 carries coins
    // Read before the ball moves, as the total the window is later expected to show after the
    // slash.
    const int onTable = CoinsOnTable();
    ASSERT_GE(onTable, 1);
    Score(true);  // attempt 1 fails
    ASSERT_TRUE(Press("failView/next"));
    Tick(10);
    // A reset gives up the running attempt and begins the next, so it counts like a fail: 1
    // failed, 2 reset, 3 won.
    ASSERT_TRUE(Press("ui/reset"));  // attempt 2 is given up
    Tick(10);
    TakeACoin();  // attempt 3 wins with a coin or two
    const int taken = GameController::Instance->CoinsThisLevel();
    ASSERT_GE(taken, 1);
    // At least one coin has to stay behind, or the window's call to replay for all the coins would
    // not fit this win.
    ASSERT_LT(taken, onTable);
    Score(false);
    EXPECT_EQ(Text("winView", "attempts"), "3");
    EXPECT_EQ(Text("winView", "coins"), std::to_string(taken) + "/" + std::to_string(onTable));
    EXPECT_EQ(Text("winView", "best"), "Replay it for all the coins");
    EXPECT_EQ(Text("winView", "next"), "Next level");
    // The key is the number shown to the player, so LevelId 1 is stored under "2".
    EXPECT_EQ(Bests()["levels"]["2"], json({{"attempts", 3}, {"coins", taken}, {"coinsOnTable", onTable}}));
    // The win moves the unlocked level from 1 to 2 and adds the coins to a total of 0. The bests
    // must leave no trace here, as the whole file is compared byte for byte.
    EXPECT_EQ(SaveBytes(), SaveText(2, taken)) << "the save file keeps its exact format";

    // A replay counts afresh from 1, and betters the best.
    ASSERT_TRUE(Press("winView/restart"));
    Tick(10);
    Score(false);
    EXPECT_EQ(Text("winView", "attempts"), "1");
    EXPECT_EQ(Text("winView", "coins"), "0/" + std::to_string(CoinsOnTable()));
    EXPECT_EQ(Text("winView", "best"), "New best!");
    // The two bests are kept separately and may come from different wins: the single attempt is
    // from this replay, which took no coins, and the coin count is from the first win.
    EXPECT_EQ(Bests()["levels"]["2"]["attempts"], 1);
    EXPECT_EQ(Bests()["levels"]["2"]["coins"], taken) << "the most coins of any win";

    // The map shows it under the level's stop, and the next game reads it back.
    ASSERT_TRUE(Press("winView/next"));
    Tick(10);
    ASSERT_TRUE(Press("gameView/levelButton"));
    EXPECT_EQ(Text("stop2", "attempts"), "1 attempt");
    EXPECT_EQ(Text("stop2", "coins"), std::to_string(taken) + "/" + std::to_string(onTable));
    EXPECT_EQ(Text("stop3", "attempts"), "Play");
    // Ends the session before the same folder is opened again. The relaunch passes no progress, so
    // the save and the bests on disk are what the map has to show.
    session.reset();
    Launch();
    ASSERT_TRUE(Press("gameView/levelButton"));
    EXPECT_EQ(Text("stop2", "attempts"), "1 attempt");
}

TEST_F(LevelMapTest, TheMapPagesThroughTheLevelsThatContinueTheGame) {
    Launch(44);
    ASSERT_TRUE(Press("gameView/levelButton"));
    // Each row starts from the page the row before left open. The first has no press, so it checks
    // where the map opens: LevelId 44 is level 45, which lies on the page 41–60.
    const struct {
        const char* press;
        const char* range;
        const char* firstStop;
    } steps[] = {
        {nullptr, "Levels 41–60", "41"},
        {"levelMapView/prevPage", "Levels 21–40", "21"},
        {"levelMapView/nextPage", "Levels 41–60", "41"},
        {"levelMapView/nextPage", "Levels 61–80", "61"},  // a page of locked levels ahead
    };
    for (const auto& step : steps) {
        if (step.press) {
            ASSERT_TRUE(Press(step.press)) << step.press;
        }
        EXPECT_EQ(Text("levelMapView", "range"), step.range);
        EXPECT_EQ(Text("cell1", "number"), step.firstStop);
    }
    // Level 45 is on 41–60, so 61–80 is the last page that can be reached and the button refuses a
    // further press.
    EXPECT_FALSE(Press("levelMapView/nextPage")) << "no further than the page after the level to beat";
    ASSERT_TRUE(Press("levelMapView/prevPage"));
    // Cells count from 1 on each page: cell 5 of the page that begins at 41 is 41 + 4 = 45, so
    // LevelId 44.
    ASSERT_TRUE(Press("levelMapView/cell5"));  // level 45, the one to beat
    Tick(10);
    EXPECT_EQ(T().LevelId(), 44);
}

TEST_F(LevelMapTest, APausePanelOverTheMapTakesItsPlaceAndResumesTheGame) {
    Launch(9);
    Tick(30);
    ASSERT_TRUE(Press("gameView/levelButton"));
    const std::string held = session->StateHash();
    // The loss of focus is queued as input and taken up by the ticks that follow, which shows that
    // input is still handled while the map holds the game paused.
    S().GetInput().QueueFocusLost();
    Tick(2);
    EXPECT_TRUE(Shown("pauseView"));
    EXPECT_FALSE(Shown("levelMapView"));
    EXPECT_TRUE(S().paused);
    EXPECT_EQ(session->StateHash(), held);
    // One press is enough to get back to play: the replaced map leaves no pause of its own behind.
    ASSERT_TRUE(Press("pauseView/resume"));
    EXPECT_FALSE(S().paused);
}

TEST_F(LevelMapTest, TheMapOpensOnlyOverThePlayScreen) {
    Launch();
    Score(true);
    EXPECT_FALSE(Press("gameView/levelButton")) << "not from under the fail window";
    // Leaving the fail window brings the play screen back, and the same button that was refused
    // now works.
    ASSERT_TRUE(Press("failView/next"));
    Tick(3);
    EXPECT_TRUE(Press("gameView/levelButton"));
}

// What a phone shows: the map's texts whole and apart, its controls and the level label's
// button at least 48 CSS pixels (a CSS pixel is a screen pixel at these sizes) and on screen.
TEST_F(LevelMapTest, TheMapAndItsOpenerFitPhonesWithThumbSizedControls) {
    // This launch only puts a save file in place. The launches in the loop pass no progress, so
    // each screen size opens the same game.
    Launch(7);
    const struct { int width, height; } screens[] = {{360, 800}, {390, 844}, {844, 390}};
    for (const auto& screen : screens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        session.reset();
        Launch({}, 0, screen.width, screen.height);
        const auto rectOf = [](const platform::Component& c) {
            return c.Node().GetComponent<platform::RectTransform>()->ScreenRect();
        };
        const auto onScreen = [&](const platform::Rect& r) {
            // The right and bottom edges get half a pixel of slack for rounding in the float sums;
            // the left and top edges get none.
            return r.x >= 0 && r.y >= 0 && r.x + r.width <= static_cast<float>(screen.width) + 0.5f &&
                   r.y + r.height <= static_cast<float>(screen.height) + 0.5f;
        };
        // Measured before the press, while the play screen is the one in front.
        const platform::UIButton* opener = platform::FindButton(S(), "gameView/levelButton");
        ASSERT_NE(opener, nullptr);
        EXPECT_GE(rectOf(*opener).width, 48);
        EXPECT_GE(rectOf(*opener).height, 48);
        ASSERT_TRUE(Press("gameView/levelButton"));
        Tick();

        std::vector<const platform::UILabel*> labels;
        std::vector<const platform::UIButton*> buttons;
        // Walks the map's tree with a stack. An inactive node is dropped together with its
        // children, and labels without text are left out, since neither shows anything that could
        // overlap or leave the screen.
        std::vector<const platform::SceneNode*> todo{Node("levelMapView")};
        while (!todo.empty()) {
            const platform::SceneNode* n = todo.back();
            todo.pop_back();
            if (!n->ActiveInHierarchy()) continue;
            if (const auto* l = n->GetComponent<platform::UILabel>(); l && !l->text.empty())
                labels.push_back(l);
            if (const auto* b = n->GetComponent<platform::UIButton>()) buttons.push_back(b);
            for (int i = 0; i < n->ChildCount(); ++i) todo.push_back(n->GetChild(i));
        }
        // 20 + 2 + 1 = 23. The lower bound also keeps the size checks below from passing over an
        // empty list.
        EXPECT_GE(buttons.size(), 23u);  // twenty stops, two pages and the close button
        for (const platform::UIButton* b : buttons) {
            const platform::Rect r = rectOf(*b);
            EXPECT_GE(std::min(r.width, r.height), 48) << b->Node().Name();
            EXPECT_TRUE(onScreen(r)) << b->Node().Name();
        }
        for (size_t i = 0; i < labels.size(); ++i) {
            const platform::Rect a = rectOf(*labels[i]);
            EXPECT_TRUE(onScreen(a)) << labels[i]->text;
            // Starting at i + 1 compares each pair once and never a label with itself.
            for (size_t j = i + 1; j < labels.size(); ++j) {
                const platform::Rect b = rectOf(*labels[j]);
                // Two boxes overlap when each begins before the other ends, on both axes. The
                // comparisons are strict, so boxes that only touch, such as 0–10 and 10–20, count
                // as apart.
                EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
                             b.y < a.y + a.height)
                    << labels[i]->text << " / " << labels[j]->text;
            }
        }
    }
}

TEST(LevelAttemptsTest, FailsAndResetsAddUpUntilAWinAndAnotherStartBeginsAfresh) {
    LevelAttempts a;
    const struct {
        const char* step;
        int level;
        int count;
    } steps[] = {
        {"start", 3, 1},
        {"start", 3, 2},  // retried after a fail
        {"reset", 3, 3},
        {"won", 3, 3},
        {"reset", 3, 3},  // nothing counts after the win
        {"start", 3, 1},  // a replay
        {"start", 4, 1},
        {"reset", 4, 2},
        {"start", 3, 1},  // another level, then back
    };
    // One counter runs through all the rows, so their order matters. Starting the same level again
    // adds one unless it was won; a reset adds one by itself with no start after it; a win freezes
    // the count until the next start; and another level begins at 1.
    for (const auto& s : steps) {
        const std::string step = s.step;
        if (step == "start") a.Started(s.level);
        if (step == "reset") a.Reset();
        if (step == "won") a.Won();
        EXPECT_EQ(a.LevelId(), s.level) << step;
        EXPECT_EQ(a.Count(), s.count) << step;
    }
}

}  // namespace
