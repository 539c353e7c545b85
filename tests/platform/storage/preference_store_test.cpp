/*
 * Drives PreferenceStore, which holds keys and values in memory and mirrors them to one JSON file,
 * through sets, reads and reopenings. A change reaches the disk within the call that makes it, so
 * the tests parse the file straight after a set. Opening a damaged file gives one warning and an
 * empty store; the file is moved aside only when the first write comes. StorageFault makes a
 * chosen write step fail while it lives and LogCapture collects warnings, so together they also
 * show whether a write was tried at all.
 */
#include "platform/storage/preference_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "platform/storage/storage.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"
#include "support/storage_fault.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Gives each test a closed store, a path where no file exists yet, and a log that gathers warnings
// over the whole test. Tests choose when to open, so they can put a file in place first.
class PreferenceStoreTest : public testing::Test {
protected:
    platform::PreferenceStore prefs;
    void SetUp() override { prefs.Close(); }
    void TearDown() override { prefs.Close(); }

    /// Closes and opens the file again, as a new launch would.
    void Relaunch() {
        // Close drops the values held in memory, so whatever is read after Open must have come
        // from the file.
        prefs.Close();
        prefs.Open(file);
    }

    ScratchFolder dir;
    // Built from dir, so it has to be declared after it.
    fs::path file = dir / "prefs.json";
    LogCapture log;
};

}  // namespace

TEST_F(PreferenceStoreTest, WithoutOpenItLivesInMemory) {
    prefs.SetInt("generatedLevel", 12);
    prefs.SetString("av", "0.2.0");
    EXPECT_EQ(prefs.GetInt("generatedLevel"), 12);
    EXPECT_EQ(prefs.GetString("av"), "0.2.0");
    // Values set without a file are gone after Close; there is nowhere to bring them back from.
    prefs.Close();
    EXPECT_FALSE(prefs.HasKey("av"));
}

TEST_F(PreferenceStoreTest, ValuesOutliveALaunch) {
    prefs.Open(file);
    prefs.SetInt("generatedLevel", 12);
    prefs.SetInt("negative", -7);
    prefs.SetString("av", "0.2.0");
    // A letter outside ASCII, quotes and a line break: text that must be encoded and escaped
    // properly to come back the same from JSON.
    prefs.SetString("text", "naïve \"quoted\"\n");
    Relaunch();
    EXPECT_EQ(prefs.GetInt("generatedLevel"), 12);
    EXPECT_EQ(prefs.GetInt("negative"), -7);
    EXPECT_EQ(prefs.GetString("av"), "0.2.0");
    EXPECT_EQ(prefs.GetString("text"), "naïve \"quoted\"\n");
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(PreferenceStoreTest, EveryChangeIsOnDiskAtOnce) {
    prefs.Open(file);
    EXPECT_FALSE(fs::exists(file)) << "opening a missing file creates nothing";
    prefs.SetInt("a", 1);
    // Comparing parsed values leaves key order and spacing in the file free to change.
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}}));
    prefs.SetString("b", "x");
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}, {"b", "x"}}));
    prefs.SetInt("b", 2);
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}, {"b", 2}})) << "a key changes type when set";
    prefs.DeleteKey("a");
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"b", 2}}));
    prefs.DeleteAll();
    // Deleting everything leaves a file with an empty object, not a missing or empty file.
    EXPECT_EQ(json::parse(ReadFile(file)), json::object());
}

TEST_F(PreferenceStoreTest, TheFolderIsCreatedByTheFirstWrite) {
    const fs::path nested = dir / "data" / "tablefoot" / "prefs.json";
    prefs.Open(nested);
    prefs.SetString("av", "0.2.0");
    EXPECT_EQ(json::parse(ReadFile(nested)), json({{"av", "0.2.0"}}));
}

TEST_F(PreferenceStoreTest, ReadsOfTheWrongKindGiveTheDefault) {
    // "huge" and "tiny" are 2^40 and -2^40, beyond a 32-bit int, and must give the default rather
    // than a cut-off number. 2147483647 is 2^31 - 1, the largest that fits.
    WriteFile(file, R"({"text":"5","int":5,"float":3.5,"huge":1099511627776,"tiny":-1099511627776,
                        "unsigned":2147483647,"flag":true,"list":[1]})");
    prefs.Open(file);
    struct Case {
        const char* key;
        int asInt;
        const char* asString;
    };
    const Case cases[] = {
        {"text", -1, "5"},
        {"int", 5, "?"},
        {"float", -1, "?"},
        {"huge", -1, "?"},
        {"tiny", -1, "?"},
        {"unsigned", 2147483647, "?"},
        {"flag", -1, "?"},
        {"list", -1, "?"},
        {"absent", -1, "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A key counts as present even when its value is of a kind that neither getter can return.
        EXPECT_EQ(prefs.HasKey(c.key), std::string(c.key) != "absent");
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(prefs.GetString(c.key, "?"), c.asString);
    }
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(PreferenceStoreTest, ValuesOfOtherKindsSurviveARewrite) {
    WriteFile(file, R"({"list":[1,2],"flag":true})");
    prefs.Open(file);
    prefs.SetInt("a", 1);
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}, {"flag", true}, {"list", {1, 2}}}));
}

// Builds an object nested depth levels deep, so Nested(2) is {"a":{"a":1}}. It loops instead of
// recursing, so a depth of 100000 costs no stack here.
std::string Nested(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    return text + "1" + std::string(static_cast<size_t>(depth), '}');
}

// Whatever it reads it writes back, recursively: nesting up to the bound survives a rewrite.
TEST_F(PreferenceStoreTest, NestingUpToTheBoundIsKeptAndWrittenBack) {
    WriteFile(file, Nested(64));
    prefs.Open(file);
    prefs.SetInt("b", 1);
    EXPECT_TRUE(log.warnings.empty());
    // The new key joins the outermost object, so the 64 levels beneath "a" must come back
    // unchanged.
    json expected = json::parse(Nested(64));
    expected["b"] = 1;
    EXPECT_EQ(json::parse(ReadFile(file)), expected);
}

// Runs the fixture above once for each damaged content.
class BrokenPreferenceFile : public PreferenceStoreTest, public testing::WithParamInterface<const char*> {};

TEST_P(BrokenPreferenceFile, OneWarningAnEmptyStoreAndTheFileKeptAside) {
    const std::string broken = GetParam();
    WriteFile(file, broken);
    prefs.Open(file);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(file.string()), std::string::npos) << log.warnings[0];
    EXPECT_FALSE(prefs.HasKey("a"));
    // Opening only reads. Until something is set, the damaged bytes stay under their own name.
    EXPECT_EQ(ReadFile(file), broken) << "untouched until the next write";

    prefs.SetInt("a", 1);
    EXPECT_EQ(ReadFile(fs::path(file.string() + ".corrupt")), broken);
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}}));

    prefs.SetInt("a", 2);
    EXPECT_EQ(ReadFile(fs::path(file.string() + ".corrupt")), broken) << "moved aside once, not overwritten";
    EXPECT_EQ(log.warnings.size(), 1u);
}

// Besides broken syntax, the contents include valid JSON that is no object (a list, a text), a
// stray brace after a complete object, a byte that is not valid UTF-8, and a number too large for
// a double.
INSTANTIATE_TEST_SUITE_P(
    Contents,
    BrokenPreferenceFile,
    testing::Values(
        "", "not json", R"({"a":1)", "[1,2]", "\"text\"", "{\"a\":1}{", "{\"a\":\"\xff\"}", "{\"a\":1e400}"));

// Too deep to write back without a frame per level: damaged, like any unreadable file.
TEST_F(PreferenceStoreTest, NestingPastTheBoundIsADamagedFileKeptAside) {
    // 65 is the first depth past the bound of 64; 100000 is far beyond it.
    for (const int depth : {65, 100000}) {
        SCOPED_TRACE(depth);
        const std::string deep = Nested(depth);
        WriteFile(file, deep);
        // Clears the copy kept by the pass before, so that this pass's copy can take the plain
        // ".corrupt" name again. On the first pass there is nothing to remove, which fs::remove
        // accepts.
        fs::remove(fs::path(file.string() + ".corrupt"));
        log.warnings.clear();
        prefs.Open(file);
        ASSERT_EQ(log.warnings.size(), 1u);
        EXPECT_NE(log.warnings[0].find("nested deeper than 64"), std::string::npos) << log.warnings[0];
        EXPECT_FALSE(prefs.HasKey("a"));
        // Both passes set the same value. Had Open kept "b" from the first, this would be no
        // change, and an unchanged value is not written.
        prefs.SetInt("b", 1);
        EXPECT_EQ(ReadFile(fs::path(file.string() + ".corrupt")), deep);
        EXPECT_EQ(json::parse(ReadFile(file)), json({{"b", 1}}));
    }
}

TEST_F(PreferenceStoreTest, AFailedWriteWarnsAndKeepsTheValueInMemory) {
    prefs.Open(file);
    prefs.SetInt("a", 1);
    // The disk is full after two bytes, so the write breaks off partway through the JSON.
    std::optional<StorageFault> fault(std::in_place, WriteFault{WriteStep::Write, 2, ENOSPC});
    prefs.SetInt("b", 2);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("No space left on device"), std::string::npos) << log.warnings[0];
    EXPECT_EQ(prefs.GetInt("b"), 2);
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}})) << "the old file is intact";

    fault.reset();
    // The whole store is written each time, so this change also brings "b" to disk, which the
    // failed write had left in memory only.
    prefs.SetInt("c", 3);
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}, {"b", 2}, {"c", 3}}))
        << "the next change writes everything";
}

TEST_F(PreferenceStoreTest, SettingTheSameValueWritesNothing) {
    prefs.Open(file);
    prefs.SetString("av", "0.2.0");
    prefs.SetInt("n", 4);
    // Here the fault serves as a detector: any attempt to write would fail and leave a warning.
    StorageFault fault({WriteStep::Write, 0, ENOSPC});
    prefs.SetString("av", "0.2.0");
    prefs.SetInt("n", 4);
    prefs.DeleteKey("absent");
    EXPECT_TRUE(log.warnings.empty()) << "no write was attempted";
    // Shows that the detector works: the same fault does warn once a real change tries to write.
    prefs.SetInt("av", 4);
    EXPECT_EQ(log.warnings.size(), 1u) << "a text replaced by a number is a change";
}
