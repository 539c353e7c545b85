// The bests file and its keeper: the text round trip, files that are broken or hostile, what a
// win betters, and that nothing a bad file held is lost.
#include "flow/level_bests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "flow/level_bests_file.h"
#include "flow/player.h"
#include "platform/core/scene.h"
#include "platform/storage/storage.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"
#include "support/storage_fault.h"

namespace fs = std::filesystem;

namespace {

TEST(LevelBestsFileTest, WhatIsWrittenReadsBackTheSame) {
    // Keys are level indexes from 0. The cases cover no levels at all, indexes with gaps between
    // them, and the largest values the format allows: the last level index, the largest int for
    // attempts and the coin limit with every coin taken.
    const LevelBestsFile::Bests cases[] = {
        {},
        {{0, {1, 0, 0}}},
        {{0, {2, 3, 3}}, {3, {5, 1, 2}}, {39, {17, 0, 6}}},
        {{MAX_LEVEL_INDEX, {2147483647, LevelBestsFile::kMaxCoinsOnTable, LevelBestsFile::kMaxCoinsOnTable}}},
    };
    for (const auto& bests : cases) {
        const std::string text = LevelBestsFile::Format(bests);
        const auto back = LevelBestsFile::Parse(text);
        ASSERT_TRUE(back) << text << back.Error();
        EXPECT_EQ(*back, bests) << text;
    }
    // Level numbers as the player sees them, one level a line.
    EXPECT_EQ(LevelBestsFile::Format({{0, {2, 3, 3}}, {3, {5, 1, 2}}}),
              "{\n  \"version\": 1,\n  \"levels\": {\n"
              "    \"1\": {\"attempts\": 2, \"coins\": 3, \"coinsOnTable\": 3},\n"
              "    \"4\": {\"attempts\": 5, \"coins\": 1, \"coinsOnTable\": 2}\n  }\n}\n");
}

TEST(LevelBestsFileTest, AnEditedFileInAnyOrderWithExtraMembersStillReads) {
    // The version comes after the levels, the members of the level are shuffled, and "note" and
    // "by" are unknown. The reader must find members by name and pass over those it does not know.
    const auto bests = LevelBestsFile::Parse(
        R"({"levels":{"12":{"coinsOnTable":4,"note":"x","attempts":3,"coins":4}},"version":1,"by":"me"})");
    ASSERT_TRUE(bests) << bests.Error();
    ASSERT_EQ(bests->size(), 1u);
    // Level "12" in the file is index 11 in memory, and the three values land in the order
    // attempts, coins, coins on the table.
    EXPECT_EQ(bests->at(11), (LevelBest{3, 4, 4}));
}

TEST(LevelBestsFileTest, BrokenOrHostileTextIsRefusedWithItsReason) {
    // Stops where the value of level 1 belongs, so a case adds that value and two closing braces:
    // level + "7}}" makes the whole text {"version":1,"levels":{"1":7}}.
    const std::string level = R"({"version":1,"levels":{"1":)";
    // A level number must be written in one way only, so "01" is refused along with "0" and "-3",
    // and 2147483648 is one more than an int holds. Coins are bounded by the coins on the table,
    // so 4 of 3 fails. 18446744073709551615 is the largest unsigned 64-bit value and would turn
    // into -1 if it were forced into a signed one. The 100000 brackets are stopped at column 65,
    // the first one past 64 levels, so the depth of the text cannot exhaust the stack.
    const struct {
        std::string text;
        const char* reason;
    } cases[] = {
        {"", "not JSON"},
        {"not json at all", "not JSON"},
        {R"({"version":1,"levels":{"1":{"attempts":2,"coins":1,"coinsOnTable":3})", "not JSON"},  // cut short
        {"[1,2,3]", "not a JSON object"},
        {R"({"levels":{}})", "version"},
        {R"({"version":2,"levels":{}})", "version"},
        {R"({"version":"1","levels":{}})", "version"},
        {R"({"version":1})", "levels is not an object"},
        {R"({"version":1,"levels":[]})", "levels is not an object"},
        {R"({"version":1,"levels":{"0":{"attempts":1,"coins":0,"coinsOnTable":0}}})", "no level number"},
        {R"({"version":1,"levels":{"01":{"attempts":1,"coins":0,"coinsOnTable":0}}})", "no level number"},
        {R"({"version":1,"levels":{"-3":{"attempts":1,"coins":0,"coinsOnTable":0}}})", "no level number"},
        {R"({"version":1,"levels":{"2147483648":{"attempts":1,"coins":0,"coinsOnTable":0}}})",
         "no level number"},
        {R"({"version":1,"levels":{"../../etc":{"attempts":1,"coins":0,"coinsOnTable":0}}})",
         "no level number"},
        {level + "7}}", "levels.1 is not an object"},
        {level + R"({"coins":0,"coinsOnTable":0}}})", "levels.1.attempts is missing"},
        {level + R"({"attempts":0,"coins":0,"coinsOnTable":0}}})", "levels.1.attempts is out of range"},
        {level + R"({"attempts":-5,"coins":0,"coinsOnTable":0}}})", "levels.1.attempts is out of range"},
        {level + R"({"attempts":99999999999,"coins":0,"coinsOnTable":0}}})",
         "levels.1.attempts is out of range"},
        {level + R"({"attempts":1.5,"coins":0,"coinsOnTable":0}}})", "levels.1.attempts is not an integer"},
        {level + R"({"attempts":1,"coins":4,"coinsOnTable":3}}})", "levels.1.coins is out of range"},
        {level + R"({"attempts":1,"coins":-1,"coinsOnTable":3}}})", "levels.1.coins is out of range"},
        {level + R"({"attempts":1,"coins":0,"coinsOnTable":18446744073709551615}}})",
         "levels.1.coinsOnTable is out of range"},
        {level + R"({"attempts":1,"coins":true,"coinsOnTable":3}}})", "levels.1.coins is not an integer"},
        {std::string(100000, '[') + std::string(100000, ']'),
         "line 1, column 65: arrays and objects nested deeper"},
        {std::string(LevelBestsFile::kMaxBytes + 1, ' '), "larger"},
    };
    for (const auto& c : cases) {
        const auto parsed = LevelBestsFile::Parse(c.text);
        // Without an error there is no reason to look up, so the test stops here. The text is
        // shortened because two of the cases are very long.
        ASSERT_FALSE(parsed) << c.text.substr(0, 120);
        EXPECT_NE(parsed.Error().find(c.reason), std::string::npos)
            << c.text.substr(0, 120) << " gave: " << parsed.Error();
    }
}

// Points a scene at a data folder inside a scratch folder. Tests put a file there, or none, before
// they call Make(), and may call it again to see what a later game would read.
class LevelBestsTest : public ::testing::Test {
protected:
    void SetUp() override { scene.SetDataFolder(data); }

    /// A keeper as the game makes it: it reads the file when created.
    LevelBests& Make() { return *scene.CreateNode("LevelBests").AddComponent<LevelBests>(); }
    // Reads the disk at every call, so a test compares what was really stored and not what the
    // keeper has in memory.
    std::string File() { return ReadFile(data / "bests.json"); }

    ScratchFolder scratch;
    const fs::path data = scratch / "data";
    platform::Scene scene;
};

TEST_F(LevelBestsTest, AWinKeepsTheFewestAttemptsAndTheMostCoinsAndWritesOnlyWhenBettered) {
    LevelBests& bests = Make();
    EXPECT_EQ(bests.Find(2), nullptr);
    // The rows are wins of one level in sequence, so a row starts from the "after" of the row
    // above. Attempts and coins are bettered separately: {4, 1, 3} followed by a win of {6, 2, 3}
    // keeps the 4 attempts and takes the 2 coins, giving {4, 2, 3}, a pair no single win had.
    const struct {
        LevelResult win;
        bool first, fewer, more;
        LevelBest after;
    } wins[] = {
        {{4, 1, 3}, true, false, false, {4, 1, 3}},
        {{6, 2, 3}, false, false, true, {4, 2, 3}},   // more coins, more attempts
        {{2, 0, 3}, false, true, false, {2, 2, 3}},   // fewer attempts, fewer coins
        {{2, 2, 3}, false, false, false, {2, 2, 3}},  // the same again
        {{1, 3, 3}, false, true, true, {1, 3, 3}},
        {{1, 3, 5}, false, false, false, {1, 3, 3}},  // a table with more coins: all of them beat 3 of 5
    };
    // Starts empty, so the first win must already leave something in the file.
    std::string written;
    for (const auto& w : wins) {
        const LevelBests::Improvement better = bests.Record(2, w.win);
        EXPECT_EQ(better.firstWin, w.first);
        EXPECT_EQ(better.fewerAttempts, w.fewer);
        EXPECT_EQ(better.moreCoins, w.more);
        ASSERT_NE(bests.Find(2), nullptr);
        EXPECT_EQ(*bests.Find(2), w.after);
        if (better.Any()) {
            EXPECT_NE(File(), written) << "a better best is written at once";
            written = File();
        } else {
            EXPECT_EQ(File(), written);
        }
    }
    // The wins were recorded for index 2, so its neighbour must still have no best.
    EXPECT_EQ(bests.Find(1), nullptr);
    // The bests have a file of their own; recording one must not bring the save file into being.
    EXPECT_FALSE(fs::exists(data / "Saves.dat"));
    // The next game reads what this one wrote.
    LevelBests& again = Make();
    EXPECT_EQ(again.All(), bests.All());
}

TEST_F(LevelBestsTest, ABadFileGivesAWarningAndAnEmptyRecordAndIsKeptAsideAtTheFirstWrite) {
    fs::create_directories(data);
    const struct {
        const char* what;
        std::string bytes;
    } files[] = {
        {"not JSON", "\x00\xff garbage"},
        {"a hostile record", R"({"version":1,"levels":{"1":{"attempts":-1,"coins":0,"coinsOnTable":0}}})"},
    };
    // One bad file goes through its whole life here: it is read with a warning, left as it is,
    // moved aside by the first write, and then not moved again.
    for (const auto& f : files) {
        SCOPED_TRACE(f.what);
        // Clears the copy of the case before, so the file of this case is set aside under the
        // plain ".corrupt" name.
        fs::remove_all(data);
        fs::create_directories(data);
        WriteFile(data / "bests.json", f.bytes);
        // Starts before Make(), because the warning is given while the keeper reads the file.
        LogCapture log;
        LevelBests& bests = Make();
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find("LevelBests:: (LevelBests) starting with no bests"), std::string::npos)
            << log.warnings[0];
        EXPECT_TRUE(bests.All().empty());
        EXPECT_EQ(File(), f.bytes) << "reading changes nothing";
        // The first write is the moment the bad file is moved. Until then a player who only looks
        // at the bests leaves it in place.
        bests.Record(0, {1, 0, 0});
        EXPECT_EQ(ReadFile(data / "bests.json.corrupt"), f.bytes) << "the old bytes are kept";
        EXPECT_EQ(Make().Find(0) != nullptr, true) << "and the new file reads";
        // By now bests.json is the keeper's own good file. If the keeper still took it for the bad
        // one, this write would move it to ".corrupt.2" and the level recorded above would go with
        // it.
        bests.Record(1, {1, 0, 0});
        EXPECT_FALSE(fs::exists(data / "bests.json.corrupt.2")) << "kept aside once";
    }
}

TEST_F(LevelBestsTest, AHugeFileIsRefusedUnreadAndKeptAside) {
    fs::create_directories(data);
    WriteFile(data / "bests.json", "");
    // Grows the empty file to one byte over the limit without writing that much text from the
    // test.
    fs::resize_file(data / "bests.json", LevelBestsFile::kMaxBytes + 1);
    LogCapture log;
    LevelBests& bests = Make();
    ASSERT_EQ(log.warnings.size(), 1u);
    // The reason must be the size. A complaint about JSON would mean the contents had been parsed.
    EXPECT_NE(log.warnings[0].find("larger than"), std::string::npos) << log.warnings[0];
    bests.Record(0, {1, 0, 0});
    // The size shows that the file was set aside whole, not cut to the limit.
    EXPECT_EQ(fs::file_size(data / "bests.json.corrupt"), LevelBestsFile::kMaxBytes + 1);
    EXPECT_TRUE(Make().Find(0));
}

TEST_F(LevelBestsTest, AFileThatCannotBeMovedAsideIsNeverWrittenOver) {
    fs::create_directories(data);
    WriteFile(data / "bests.json", "broken");
    LogCapture log;
    LevelBests& bests = Make();
    // The fault lasts as long as the object in the optional, so reset() below ends it in the
    // middle of the test. While it is there, renaming fails and the broken file cannot be moved.
    std::optional<StorageFault> fault(std::in_place, WriteFault{WriteStep::Rename});
    bests.Record(0, {1, 0, 0});
    fault.reset();
    // Renaming works again here, yet the file must stay "broken": after one failed move the keeper
    // stops saving for the rest of the run.
    bests.Record(1, {1, 0, 0});
    EXPECT_EQ(File(), "broken");
    EXPECT_EQ(bests.Find(1)->attempts, 1) << "the bests of the run live on in memory";
    // One warning is for the unreadable file and one for the failed move. The second Record adds
    // none, so a player is not warned at every win.
    ASSERT_EQ(log.warnings.size(), 2u);
    EXPECT_NE(log.warnings[1].find("bests are not saved"), std::string::npos) << log.warnings[1];
}

}  // namespace
