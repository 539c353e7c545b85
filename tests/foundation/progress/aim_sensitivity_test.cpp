// The aim speed a player picks: three choices by name in the preference store, and the default
// for anything else found there.
#include "foundation/progress/aim_sensitivity.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/storage/preference_store.h"

namespace {

// Runs AimSensitivity against a preference store while a log sink gathers the warnings, so that a
// test can check both the level read back and whether a warning was given. The store is closed
// before and after each test. TearDown removes the sink because it captures this fixture and must
// not outlive it.
class AimSensitivityTest : public ::testing::Test {
protected:
    platform::PreferenceStore prefs;
    void SetUp() override {
        prefs.Close();
        platform::Log::SetSink([this](platform::LogKind kind, std::string_view text) {
            if (kind == platform::LogKind::Warning) warnings += std::string(text) + "\n";
        });
    }
    void TearDown() override {
        platform::Log::SetSink(nullptr);
        prefs.Close();
    }
    std::string warnings;
};

TEST_F(AimSensitivityTest, ThreeSpeedsInTurnEachStoredByName) {
    const struct {
        AimSensitivity::Level level;
        const char* name;
        float degreesPerInch;
        AimSensitivity::Level next;
    } cases[] = {
        {AimSensitivity::Slow, "slow", 80, AimSensitivity::Normal},
        {AimSensitivity::Normal, "normal", 120, AimSensitivity::Fast},
        {AimSensitivity::Fast, "fast", 180, AimSensitivity::Slow},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AimSensitivity::DegreesPerInch(c.level), c.degreesPerInch) << c.name;
        // The steps form a ring: fast leads back to slow.
        EXPECT_EQ(AimSensitivity::Next(c.level), c.next) << c.name;
        AimSensitivity::Store(prefs, c.level);
        EXPECT_EQ(prefs.GetString(AimSensitivity::kKey), c.name);
        EXPECT_EQ(AimSensitivity::Stored(prefs), c.level) << c.name;
    }
    EXPECT_EQ(warnings, "");
}

TEST_F(AimSensitivityTest, NothingOrSomethingElseStoredGivesTheDefault) {
    EXPECT_EQ(AimSensitivity::Stored(prefs), AimSensitivity::kDefault);
    EXPECT_EQ(warnings, "") << "no choice yet is not a fault";
    // Names match exactly, so a capital letter or a trailing space is enough to give the default.
    // The empty string counts as a bad value, unlike a missing key, and is warned about.
    for (const char* bad : {"turbo", "", "Fast", "fast "}) {
        // Cleared for each value, so that every one has to produce its own warning.
        warnings.clear();
        prefs.SetString(AimSensitivity::kKey, bad);
        EXPECT_EQ(AimSensitivity::Stored(prefs), AimSensitivity::kDefault) << '"' << bad << '"';
        EXPECT_NE(warnings.find(AimSensitivity::kKey), std::string::npos) << '"' << bad << '"';
    }
    warnings.clear();
    prefs.SetString(AimSensitivity::kKey, "fast\nwarning: forged\x1b[2J\xff");
    EXPECT_EQ(AimSensitivity::Stored(prefs), AimSensitivity::kDefault);
    // The sink ends each warning with a newline. Finding the first one at the very end shows that
    // the newline in the stored text did not reach the log.
    EXPECT_EQ(warnings.find('\n'), warnings.size() - 1) << "one line: " << warnings;
    EXPECT_EQ(warnings.find('\x1b'), std::string::npos) << "no terminal escapes";
    prefs.SetInt(AimSensitivity::kKey, 2);
    EXPECT_EQ(AimSensitivity::Stored(prefs), AimSensitivity::kDefault) << "a number, not a name";
}

}  // namespace
