#include "platform/storage/preference_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/storage/storage.h"
#include "support/scratch_folder.h"
#include "support/log_capture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class PreferenceStoreTest : public testing::Test {
protected:
    void SetUp() override { PreferenceStore::Close(); }
    void TearDown() override {
        PreferenceStore::Close();
        Storage::InjectFault(std::nullopt);
    }

    /// Closes and opens the file again, as a new launch would.
    void Relaunch() {
        PreferenceStore::Close();
        PreferenceStore::Open(file);
    }

    ScratchFolder dir;
    fs::path file = dir / "prefs.json";
    LogCapture log;
};

}  // namespace

TEST_F(PreferenceStoreTest, WithoutOpenItLivesInMemory) {
    PreferenceStore::SetInt("generatedLevel", 12);
    PreferenceStore::SetString("av", "0.2.0");
    EXPECT_EQ(PreferenceStore::GetInt("generatedLevel"), 12);
    EXPECT_EQ(PreferenceStore::GetString("av"), "0.2.0");
    PreferenceStore::Close();
    EXPECT_FALSE(PreferenceStore::HasKey("av"));
}

TEST_F(PreferenceStoreTest, ValuesOutliveALaunch) {
    PreferenceStore::Open(file);
    PreferenceStore::SetInt("generatedLevel", 12);
    PreferenceStore::SetInt("negative", -7);
    PreferenceStore::SetString("av", "0.2.0");
    PreferenceStore::SetString("text", "naïve \"quoted\"\n");
    Relaunch();
    EXPECT_EQ(PreferenceStore::GetInt("generatedLevel"), 12);
    EXPECT_EQ(PreferenceStore::GetInt("negative"), -7);
    EXPECT_EQ(PreferenceStore::GetString("av"), "0.2.0");
    EXPECT_EQ(PreferenceStore::GetString("text"), "naïve \"quoted\"\n");
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(PreferenceStoreTest, EveryChangeIsOnDiskAtOnce) {
    PreferenceStore::Open(file);
    EXPECT_FALSE(fs::exists(file)) << "opening a missing file creates nothing";
    PreferenceStore::SetInt("a", 1);
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}}));
    PreferenceStore::SetString("b", "x");
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}, {"b", "x"}}));
    PreferenceStore::SetInt("b", 2);
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}, {"b", 2}})) << "a key changes type when set";
    PreferenceStore::DeleteKey("a");
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"b", 2}}));
    PreferenceStore::DeleteAll();
    EXPECT_EQ(json::parse(ReadFile(file)), json::object());
}

TEST_F(PreferenceStoreTest, TheFolderIsCreatedByTheFirstWrite) {
    const fs::path nested = dir / "data" / "tablefoot" / "prefs.json";
    PreferenceStore::Open(nested);
    PreferenceStore::SetString("av", "0.2.0");
    EXPECT_EQ(json::parse(ReadFile(nested)), json({{"av", "0.2.0"}}));
}

TEST_F(PreferenceStoreTest, ReadsOfTheWrongKindGiveTheDefault) {
    WriteFile(file, R"({"text":"5","int":5,"float":3.5,"huge":1099511627776,"tiny":-1099511627776,
                        "unsigned":2147483647,"flag":true,"list":[1]})");
    PreferenceStore::Open(file);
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
        EXPECT_EQ(PreferenceStore::HasKey(c.key), std::string(c.key) != "absent");
        EXPECT_EQ(PreferenceStore::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(PreferenceStore::GetString(c.key, "?"), c.asString);
    }
    EXPECT_TRUE(log.warnings.empty());
}

TEST_F(PreferenceStoreTest, ValuesOfOtherKindsSurviveARewrite) {
    WriteFile(file, R"({"list":[1,2],"flag":true})");
    PreferenceStore::Open(file);
    PreferenceStore::SetInt("a", 1);
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}, {"flag", true}, {"list", {1, 2}}}));
}

class BrokenPreferenceFile : public PreferenceStoreTest, public testing::WithParamInterface<const char*> {};

TEST_P(BrokenPreferenceFile, OneWarningAnEmptyStoreAndTheFileKeptAside) {
    const std::string broken = GetParam();
    WriteFile(file, broken);
    PreferenceStore::Open(file);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find(file.string()), std::string::npos) << log.warnings[0];
    EXPECT_FALSE(PreferenceStore::HasKey("a"));
    EXPECT_EQ(ReadFile(file), broken) << "untouched until the next write";

    PreferenceStore::SetInt("a", 1);
    EXPECT_EQ(ReadFile(fs::path(file.string() + ".corrupt")), broken);
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}}));

    PreferenceStore::SetInt("a", 2);
    EXPECT_EQ(ReadFile(fs::path(file.string() + ".corrupt")), broken) << "moved aside once, not overwritten";
    EXPECT_EQ(log.warnings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Contents,
                         BrokenPreferenceFile,
                         testing::Values("", "not json", R"({"a":1)", "[1,2]", "\"text\"", "{\"a\":1}{"));

TEST_F(PreferenceStoreTest, AFailedWriteWarnsAndKeepsTheValueInMemory) {
    PreferenceStore::Open(file);
    PreferenceStore::SetInt("a", 1);
    Storage::InjectFault(Storage::WriteFault{Storage::WriteStep::Write, 2, ENOSPC});
    PreferenceStore::SetInt("b", 2);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("No space left on device"), std::string::npos) << log.warnings[0];
    EXPECT_EQ(PreferenceStore::GetInt("b"), 2);
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}})) << "the old file is intact";

    Storage::InjectFault(std::nullopt);
    PreferenceStore::SetInt("c", 3);
    EXPECT_EQ(json::parse(ReadFile(file)), json({{"a", 1}, {"b", 2}, {"c", 3}}))
        << "the next change writes everything";
}

TEST_F(PreferenceStoreTest, SettingTheSameValueWritesNothing) {
    PreferenceStore::Open(file);
    PreferenceStore::SetString("av", "0.2.0");
    PreferenceStore::SetInt("n", 4);
    Storage::InjectFault(Storage::WriteFault{Storage::WriteStep::Write, 0, ENOSPC});
    PreferenceStore::SetString("av", "0.2.0");
    PreferenceStore::SetInt("n", 4);
    PreferenceStore::DeleteKey("absent");
    EXPECT_TRUE(log.warnings.empty()) << "no write was attempted";
    PreferenceStore::SetInt("av", 4);
    EXPECT_EQ(log.warnings.size(), 1u) << "a text replaced by a number is a change";
}
