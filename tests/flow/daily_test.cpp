// The daily level's record: the streak rules over a run of days, the file they live in and
// what a damaged one costs, and the daily level as a player meets it in the real game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "config/configs_manager.h"
#include "flow/daily_file.h"
#include "flow/daily_record.h"
#include "flow/daily_share.h"
#include "flow/game_controller.h"
#include "flow/player.h"
#include "flow/windows/complete_window.h"
#include "match/table/ball.h"
#include "match/table/goal.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_event_system.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using platform::Calendar;
using platform::Date;

namespace {

// Cases name a day by its number in January 2027, so Jan(4) and Jan(5) are neighbouring days and
// Jan(3) to Jan(5) leaves one day missed.
Date Jan(int day) {
    return {2027, 1, day};
}

// Gives a test its own data folder and a scene that points at it, so a record made through Make()
// meets only the file the test put there. The scene is declared last and so destroyed first, while
// the folder object it was pointed at still exists.
class DailyRecordTest : public ::testing::Test {
protected:
    void SetUp() override { scene.SetDataFolder(data); }

    /// A record as the game makes it: it reads the file when created.
    DailyRecord& Make() { return *scene.CreateNode("DailyRecord").AddComponent<DailyRecord>(); }

    ScratchFolder scratch;
    // Built from scratch, so it has to stay declared after it: members are initialised in
    // declaration order.
    const fs::path data = scratch / "data";
    platform::Scene scene;
};

// Runs a list of wins and losses through one record, checks what it answers for a chosen day, then
// makes a second record from the same file and asks again. The answers must not depend on whether
// they come from memory or from disk.
TEST_F(DailyRecordTest, TheStreakRulesOverARunOfDays) {
    struct Step {
        Date day;
        char outcome;  // 'L' lost or given up, 'W' won
    };
    // A streak of 4 whose last win is 4 January. The case that uses it loses and then wins on 5
    // January, so the streak goes to 5 while the attempts start again from the new day and reach
    // 2, not 5.
    const std::string earlierRun =
        R"({"version":1,"day":"2027-01-04","attempts":3,"lastWon":"2027-01-04","streak":4})";
    // The expected values are what the record answers for the day in "on", which need not be the
    // last day played. With wins on the 2nd and 3rd, asking on the 5th gives streak 0, because the
    // 4th was missed; with one win on the 4th, asking on the 5th still gives 1, because today can
    // still be won.
    const struct {
        const char* name;
        std::string fileBefore;  // empty: no file
        std::vector<Step> steps;
        Date on;
        int streak, attempts;
        bool won;
        bool keptAside;
    } cases[] = {
        {"won yesterday and today",
         "",
         {{Jan(4), 'L'}, {Jan(4), 'W'}, {Jan(5), 'L'}, {Jan(5), 'W'}},
         Jan(5),
         2,
         2,
         true,
         false},
        {"won yesterday, today not yet", "", {{Jan(4), 'W'}}, Jan(5), 1, 0, false, false},
        {"a missed day ends the streak", "", {{Jan(2), 'W'}, {Jan(3), 'W'}}, Jan(5), 0, 0, false, false},
        {"a missed day, then a win starts again",
         "",
         {{Jan(2), 'W'}, {Jan(3), 'W'}, {Jan(5), 'W'}},
         Jan(5),
         1,
         1,
         true,
         false},
        {"a day played but lost ends it too",
         "",
         {{Jan(3), 'W'}, {Jan(4), 'L'}, {Jan(5), 'W'}},
         Jan(5),
         1,
         1,
         true,
         false},
        {"a day won twice counts once and keeps its first attempts",
         "",
         {{Jan(4), 'W'}, {Jan(5), 'L'}, {Jan(5), 'W'}, {Jan(5), 'L'}, {Jan(5), 'W'}},
         Jan(5),
         2,
         2,
         true,
         false},
        {"the clock moved back changes nothing",
         "",
         {{Jan(4), 'W'}, {Jan(5), 'W'}, {Jan(2), 'L'}, {Jan(2), 'W'}},
         Jan(5),
         2,
         1,
         true,
         false},
        {"and on the earlier day the streak stands as it was",
         "",
         {{Jan(4), 'W'}, {Jan(5), 'W'}, {Jan(2), 'W'}},
         Jan(2),
         2,
         0,
         false,
         false},
        {"the record of an earlier run goes on",
         earlierRun,
         {{Jan(5), 'L'}, {Jan(5), 'W'}},
         Jan(5),
         5,
         2,
         true,
         false},
        {"across a month's end",
         "",
         {{{2027, 1, 31}, 'W'}, {{2027, 2, 1}, 'W'}},
         {2027, 2, 1},
         2,
         1,
         true,
         false},
        {"a damaged file starts a fresh record and is kept aside",
         "{\"version\":1,\"day\":",
         {{Jan(5), 'W'}},
         Jan(5),
         1,
         1,
         true,
         true},
        {"so does one that breaks the rules",
         R"({"version":1,"day":null,"attempts":0,"lastWon":null,"streak":3})",
         {{Jan(4), 'W'}, {Jan(5), 'W'}},
         Jan(5),
         2,
         1,
         true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is emptied for every case, or the record would pick up the days and the
        // kept-aside copy of the case before.
        fs::remove_all(data);
        fs::create_directories(data);
        if (!c.fileBefore.empty()) WriteFile(data / "daily.json", c.fileBefore);
        // Has to exist before the record is made, since a damaged file is warned about while the
        // record reads it.
        LogCapture log;
        {
            DailyRecord& record = Make();
            EXPECT_EQ(log.warnings.size(), c.keptAside ? 1u : 0u);
            for (const Step& step : c.steps) {
                if (step.outcome == 'W')
                    record.Won(step.day);
                else
                    record.Lost(step.day);
            }
            // For the first case: a loss and a win on the 4th give streak 1, then a loss and a win
            // on the 5th give streak 2 and 2 attempts, the winning one included.
            EXPECT_EQ(record.StreakOn(c.on), c.streak);
            EXPECT_EQ(record.AttemptsOn(c.on), c.attempts);
            EXPECT_EQ(record.WonOn(c.on), c.won);
            // The first record is gone before the second is made, so the second can only know what
            // the file holds.
            scene.Destroy(&record.Node());
        }
        // What the file holds reads back the same in the next run.
        DailyRecord& again = Make();
        EXPECT_EQ(again.StreakOn(c.on), c.streak);
        EXPECT_EQ(again.AttemptsOn(c.on), c.attempts);
        EXPECT_EQ(again.WonOn(c.on), c.won);
        // The copy must hold the damaged bytes exactly; an empty string is expected where nothing
        // was set aside.
        EXPECT_EQ(ReadFile(data / "daily.json.corrupt"), c.keptAside ? c.fileBefore : "");
        scene.Destroy(&again.Node());
    }
}

TEST(DailyFileTest, TheTextRoundTripsAndBrokenRecordsAreRefused) {
    DailyState state;
    state.day = Jan(5);
    state.attempts = 3;
    state.lastWon = Jan(5);
    state.streak = 4;
    EXPECT_EQ(DailyFile::Format(state),
              "{\n  \"version\": 1,\n  \"day\": \"2027-01-05\",\n  \"attempts\": 3,\n  \"lastWon\": "
              "\"2027-01-05\",\n  \"streak\": 4\n}\n");
    // The default state goes through as well, so a record of a player who has not played yet must
    // pass the parser's own rules.
    for (const DailyState& s : {state, DailyState{}}) {
        const auto back = DailyFile::Parse(DailyFile::Format(s));
        ASSERT_TRUE(back) << back.Error();
        EXPECT_EQ(*back, s);
    }
    // Stops right after the attempts key. A case supplies the value and closes the object, as in
    // head + "-1,..." for a negative count.
    const std::string head = R"({"version":1,"day":"2027-01-05","attempts":)";
    // Some texts are valid JSON and fail only on what they mean: 2027 is no leap year, so 29
    // February is no date; a last win on the 6th cannot follow a last played day of the 5th; and a
    // streak needs a day won, as a day won needs a streak of at least 1. The last text is one byte
    // over the limit.
    const struct {
        std::string text;
        const char* reason;
    } bad[] = {
        {"", "not JSON"},
        {"[]", "not a JSON object"},
        {R"({"version":2,"day":null,"attempts":0,"lastWon":null,"streak":0})", "version"},
        {R"({"version":1,"day":"2027-02-29","attempts":0,"lastWon":null,"streak":0})", "day is not a date"},
        {R"({"version":1,"day":"../../x","attempts":0,"lastWon":null,"streak":0})", "day is not a date"},
        {head + R"(-1,"lastWon":null,"streak":0})", "attempts is not a count"},
        {head + R"(1.5,"lastWon":null,"streak":0})", "attempts is not a count"},
        {head + R"(99999999999,"lastWon":null,"streak":0})", "attempts is not a count"},
        {head + R"(1,"streak":0})", "lastWon is missing"},
        {head + R"(1,"lastWon":"2027-01-06","streak":1})", "lastWon is after day"},
        {head + R"(1,"lastWon":"2027-01-05","streak":0})", "streak is 0"},
        {head + R"(1,"lastWon":null,"streak":2})", "a streak with no day won"},
        {std::string(DailyFile::kMaxBytes + 1, ' '), "larger"},
    };
    for (const auto& c : bad) {
        const auto parsed = DailyFile::Parse(c.text);
        // Stops the test when a bad text is accepted, as there would be no error to read below.
        // The text is cut to 100 characters because one case is longer than kMaxBytes.
        ASSERT_FALSE(parsed) << c.text.substr(0, 100);
        EXPECT_NE(parsed.Error().find(c.reason), std::string::npos)
            << c.text.substr(0, 100) << ": " << parsed.Error();
    }
}

// The link is optional. Without it the text ends at the streak, with no space left behind.
TEST(DailyShareTest, TheTextSaysTheDayTheAttemptsAndTheStreakThenTheLink) {
    EXPECT_EQ(DailyShareText(Jan(5), 3, 4), "tablefoot daily 2027-01-05: won on attempt 3, streak 4");
    EXPECT_EQ(DailyShareText({2027, 12, 31}, 1, 1, "https://example.org/#r=abc"),
              "tablefoot daily 2027-12-31: won on attempt 1, streak 1 https://example.org/#r=abc");
}

}  // namespace
