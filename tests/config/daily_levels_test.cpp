// The daily level's table: which candidates a day may get, the fixed pick of a table of dates
// from the committed table, the dressing a seed gives, and a broken table refused.
#include "config/daily_levels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "config/asset_loader.h"
#include "config/asset_test_support.h"
#include "config/levels_config.h"
#include "platform/core/calendar.h"
#include "platform/core/random.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using platform::Calendar;

namespace {

// Eligibility is judged on wins divided by runs with both limits included, and ForDay picks among
// the eligible candidates only.
TEST(DailyLevelsTest, ADayGetsOnlyACandidateTheBuiltInPlayerWinsThirtyFiveToSixtyFivePercent) {
    DailyLevels daily;
    // Each row is seed, runs, wins. Seeds 2 and 4 sit exactly on the limits, 35 and 65 of 100,
    // while 5 and 6 miss by one win. Seed 7 shows that the share counts and not the number of
    // wins: 7 of 20 is 35 percent. Seed 8, with 1 of 3, is 33.3 percent and stays out.
    daily.candidates = {{1, 100, 10},
                        {2, 100, 35},
                        {3, 200, 100},
                        {4, 100, 65},
                        {5, 100, 66},
                        {6, 100, 34},
                        {7, 20, 7},
                        {8, 3, 1}};
    std::set<int> eligible;
    for (const DailyCandidate& c : daily.Eligible()) eligible.insert(c.seed);
    EXPECT_EQ(eligible, (std::set<int>{2, 3, 4, 7}));
    std::map<int, int> picked;
    // A thousand consecutive days over four seeds average 250 each, so the floor of 180 below
    // tolerates an uneven pick but not a starved seed.
    for (int64_t day = 20000; day < 21000; ++day) ++picked[daily.ForDay(day)->seed];
    ASSERT_EQ(picked.size(), 4u);  // every eligible one, in about equal shares
    for (const auto& [seed, days] : picked) {
        EXPECT_TRUE(eligible.count(seed)) << seed;
        EXPECT_GT(days, 180) << seed;
    }
    // With no candidate there is no pick, so a caller must test the result before dereferencing
    // it.
    EXPECT_FALSE(DailyLevels{}.ForDay(20000));
}

class CommittedDailyTable : public ::testing::Test {
protected:
    void SetUp() override {
        loaded = LoadAssets(asset_test::RealAssets(), registry);
        // A fatal failure here keeps the test body from running, so Catalogue() is not reached
        // without a loaded store.
        ASSERT_TRUE(loaded) << loaded.error;
    }
    LevelsConfig& Catalogue() { return *loaded.store->allConfigs->levelsConfig; }

    // Declared before the load result, so it is destroyed after it.
    platform::TemplateRegistry registry = asset_test::StandInTemplates();
    AssetLoadResult loaded;
};

TEST_F(CommittedDailyTable, TheDaysOfATableOfDatesGetTheirFixedLevels) {
    const DailyLevels& daily = Catalogue().daily;
    EXPECT_EQ(daily.progress, 100);
    EXPECT_GE(daily.Eligible().size(), 30u);
    // Every build picks these: a change of the table or the pick changes every player's day.
    const struct {
        const char* date;
        int seed;
    } days[] = {
        {"1970-01-01", 134},
        {"2026-12-31", 58},
        {"2027-01-01", 41},
        {"2027-01-02", 15},
        {"2027-01-03", 163},
        {"2027-01-05", 27},
        {"2027-02-28", 111},
        {"2028-02-29", 177},
        {"2099-12-31", 104},
    };
    for (const auto& d : days) {
        // The date goes through its day number, the same key the first test counts up. Four
        // neighbouring days from 2026-12-31 give 58, 41, 15 and 163.
        const auto pick = daily.ForDay(Calendar::DayNumber(*Calendar::Parse(d.date)));
        ASSERT_TRUE(pick) << d.date;
        EXPECT_EQ(pick->seed, d.seed) << d.date;
    }
}

TEST_F(CommittedDailyTable, ASeedDressesTheSameLevelAndLeavesTheGameAsItWas) {
    LevelsConfig& catalogue = Catalogue();
    platform::Random::Seed(5);
    const float shared = platform::Random::Value();
    // Seeding again rewinds the shared generator. The last check then draws the value in `shared`
    // only if nothing drew from that generator in between.
    platform::Random::Seed(5);
    // A copy by value, because comparing the base level with itself afterwards would prove
    // nothing.
    const LevelConfig before = *catalogue.baseLevel;
    const auto a = catalogue.DressedLevel(27);
    const auto b = catalogue.DressedLevel(27);
    const auto other = catalogue.DressedLevel(28);
    // Compares by identity: the same pattern objects on the same rods, with null for a still rod.
    // The coin layout's pointer is cast only to fit the same vector and is never dereferenced.
    auto patterns = [](const LevelConfig& level) {
        std::vector<const RodPattern*> out;
        for (const auto& rod : level.playerRods) out.push_back(rod.pattern.get());
        for (const auto& rod : level.opponentRods) out.push_back(rod.pattern.get());
        out.push_back(reinterpret_cast<const RodPattern*>(level.additionsObjects));
        return out;
    };
    EXPECT_EQ(patterns(*a), patterns(*b));
    EXPECT_NE(patterns(*a), patterns(*other));
    for (const auto& rod : a->opponentRods) EXPECT_NE(rod.pattern, nullptr);
    // The base level and the game's own generator are left alone.
    EXPECT_EQ(patterns(*catalogue.baseLevel), patterns(before));
    EXPECT_EQ(platform::Random::Value(), shared);
}

TEST(DailyLevelsFileTest, ABrokenTableIsRefusedWithTheFileAndThePath) {
    // The whole message is compared, so the file name, the path inside the JSON and the wording
    // are all fixed here.
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"progress": 100, "candidates": [{"seed": 1, "runs": 10, "wins": 11}]})",
         "daily_levels.json: /candidates/0/wins: wins 11 is not between 0 and the runs, 10"},
        {R"({"progress": 100, "candidates": [{"seed": 1, "runs": 0, "wins": 0}]})",
         "daily_levels.json: /candidates/0/runs: a candidate was played at least once"},
        {R"({"progress": 3, "candidates": []})",
         "daily_levels.json: /progress: progress 3 is an authored level; a daily level is generated, from 40 "
         "on"},
        {R"({"progress": 100, "candidates": [], "band": 5})",
         "daily_levels.json: /band: unknown field \"band\""},
    };
    for (const auto& c : cases) {
        // Each case gets its own full copy of the real assets, and the table is overwritten after
        // the copying, so the broken table is the only difference from content that loads.
        ScratchFolder folder;
        for (const auto& entry : fs::directory_iterator(asset_test::RealAssets()))
            fs::copy(entry.path(), folder.Path() / entry.path().filename(), fs::copy_options::recursive);
        WriteFile(folder.Path() / "daily_levels.json", c.text);
        platform::TemplateRegistry registry = asset_test::StandInTemplates();
        EXPECT_EQ(LoadAssets(folder.Path(), registry).error, c.message);
    }
}

}  // namespace
