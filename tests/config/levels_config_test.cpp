// The level catalogue: which level an id gets, when the base level is re-dressed, and what a
// re-dressed base level looks like.
#include "config/levels_config.h"

#include <gtest/gtest.h>

#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/template.h"
#include "platform/storage/preference_store.h"
#include "support/progress_stub.h"

namespace {

// Ids 0 to 2 are authored, so 3 is the first id that reaches the base level.
constexpr int kAuthored = 3;

// A small catalogue built by hand: three authored levels, five patterns, three coin layouts and an
// undressed base level. The progress stub sets the furthest unlocked level, and the scene's
// preferences hold the stored value that decides whether a request generates.
class LevelsConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A stored generated level left by another test would change whether the first request
        // generates, so the preferences are cleared before and after each test.
        prefs.DeleteAll();
        // A fixed seed makes the draws, and so the counted shares further down, the same on each
        // run.
        platform::Random::Seed(42);
        progress = scene.CreateNode("progress").AddComponent<ProgressStub>();
        for (int i = 0; i < kAuthored; ++i) {
            auto level = std::make_shared<LevelConfig>();
            level->name = "authored " + std::to_string(i);
            catalogue.levels.push_back(level);
        }
        for (int i = 0; i < 5; ++i) {
            auto p = std::make_shared<RodPattern>();
            p->name = "p" + std::to_string(i);
            catalogue.patterns.push_back(p);
        }
        // The catalogue keeps plain addresses into the fixture's own array, so they hold only as
        // long as the fixture does.
        for (const platform::Template& t : layouts) catalogue.coins.push_back(&t);
        catalogue.baseLevel = MakeBase();
    }
    void TearDown() override { prefs.DeleteAll(); }

    // Returns a new, undressed level on each call. The start fields and the invisible rod are
    // values a generation must keep, while the start position of 0.2 is one it must replace with
    // 0.5.
    std::shared_ptr<LevelConfig> MakeBase() const {
        auto base = std::make_shared<LevelConfig>();
        base->name = "base";
        base->startRod = 2;
        base->startMan = 1;
        base->startWithPass = true;
        base->playerRods.resize(4);
        base->opponentRods.resize(4);
        base->playerRods[1].startPosition = 0.2f;
        base->opponentRods[2].invisible = true;
        return base;
    }

    /// Clears what a generation sets, so that the next call shows whether it generated.
    void Undress() {
        // Player rods are left as they are, since Dressed() doesn't look at them: a generation may
        // leave all of them still.
        for (auto& b : catalogue.baseLevel->opponentRods) b.pattern = nullptr;
        catalogue.baseLevel->additionsObjects = nullptr;
    }
    // True only when each opponent rod has a pattern and a coin layout is set, so a half-dressed
    // level counts as undressed.
    bool Dressed() const {
        for (const auto& b : catalogue.baseLevel->opponentRods)
            if (!b.pattern) return false;
        return catalogue.baseLevel->additionsObjects != nullptr;
    }

    platform::Scene scene;
    // Bound to the scene's own store, so `scene` has to be declared first.
    platform::PreferenceStore& prefs = scene.Preferences();
    ProgressStub* progress = nullptr;
    LevelsConfig catalogue;
    const platform::Template layouts[3] = {platform::Template{"coins/a", nullptr},
                                           platform::Template{"coins/b", nullptr},
                                           platform::Template{"coins/c", nullptr}};
};

TEST_F(LevelsConfigTest, IdsSelectAuthoredLevelsThenTheBaseLevel) {
    // An id below zero is clamped to the first authored level.
    EXPECT_EQ(catalogue.GetLevel(-3, prefs), catalogue.levels[0].get());
    EXPECT_EQ(catalogue.GetLevel(2, prefs), catalogue.levels[2].get());
    // Authored ids don't generate, so nothing is stored until id 3 is asked for.
    EXPECT_FALSE(prefs.HasKey(LevelsConfig::GENERATED_LEVEL));
    EXPECT_EQ(catalogue.GetLevel(3, prefs), catalogue.baseLevel.get());
    EXPECT_TRUE(prefs.HasKey(LevelsConfig::GENERATED_LEVEL));
}

TEST_F(LevelsConfigTest, WithoutAuthoredLevelsEveryIdIsTheBaseOrTheTestLevel) {
    // With an empty list even id 0 lies beyond it and gets the base level, until a test level is
    // set, which then takes its place.
    catalogue.levels.clear();
    EXPECT_EQ(catalogue.GetLevel(0, prefs), catalogue.baseLevel.get());
    EXPECT_EQ(catalogue.GetLevel(7, prefs), catalogue.baseLevel.get());
    catalogue.testLevel = std::make_shared<LevelConfig>();
    EXPECT_EQ(catalogue.GetLevel(0, prefs), catalogue.testLevel.get());
}

// The test level replaces what is returned, not what happens on the way: id 1 is authored and
// stores nothing, while id 5 still generates and stores the unlocked level, 9.
TEST_F(LevelsConfigTest, TestLevelStillRegeneratesBeyondTheList) {
    catalogue.testLevel = std::make_shared<LevelConfig>();
    EXPECT_EQ(catalogue.GetLevel(1, prefs), catalogue.testLevel.get());
    EXPECT_FALSE(prefs.HasKey(LevelsConfig::GENERATED_LEVEL));
    progress->lastUnlockedLevel = 9;
    EXPECT_EQ(catalogue.GetLevel(5, prefs), catalogue.testLevel.get());
    EXPECT_EQ(prefs.GetInt(LevelsConfig::GENERATED_LEVEL, -1), 9);
}

TEST_F(LevelsConfigTest, CurrentAndPreviousLevelFollowTheUnlockedLevel) {
    progress->lastUnlockedLevel = 2;
    EXPECT_EQ(catalogue.currentLevel(prefs), catalogue.levels[2].get());
    EXPECT_EQ(catalogue.prevLevel(prefs), catalogue.levels[1].get());
    // The level before 0 would be -1, which gives level 0 again.
    progress->lastUnlockedLevel = 0;
    EXPECT_EQ(catalogue.prevLevel(prefs), catalogue.levels[0].get());
}

TEST_F(LevelsConfigTest, GeneratesOnceForTheFurthestLevelButEveryTimeBelowIt) {
    progress->lastUnlockedLevel = 5;
    Undress();
    catalogue.GetLevel(5, prefs);
    EXPECT_TRUE(Dressed());
    // Undressing between two equal requests exposes the second one: 5 is now stored and matches
    // the request, so the base level stays bare.
    Undress();
    catalogue.GetLevel(5, prefs);
    EXPECT_FALSE(Dressed());

    prefs.DeleteAll();
    progress->lastUnlockedLevel = 6;  // 6 is stored, never equal to 5
    for (int i = 0; i < 2; ++i) {
        Undress();
        catalogue.GetLevel(5, prefs);
        EXPECT_TRUE(Dressed());
    }
}

// How the stored value decides, for a level id N = 4 beyond the authored list.
struct Situation {
    const char* what;
    int lastUnlocked;
    int request;
    int storedBefore;  // -1: absent
    bool generates;
    int storedAfter;
};

// A request unequal to the stored value dresses the base level and stores the unlocked level; an
// equal one leaves both alone. Replaying 4 with 5 unlocked and stored therefore generates and
// stores 5 again.
TEST_F(LevelsConfigTest, StoredValueDecidesEachSituation) {
    const int N = 4;
    const Situation situations[] = {
        {"first play of N", N, N, -1, true, N},
        {"retry of N after a loss", N, N, N, false, N},
        {"next level after winning N", N + 1, N + 1, N, true, N + 1},
        {"replay of the won level N", N + 1, N, N + 1, true, N + 1},
        {"next level after that replay", N + 1, N + 1, N + 1, false, N + 1},
    };
    // The rows share one catalogue and their order matters. The retry row expects no dressing with
    // 4 stored, which relies on the first row having dressed this catalogue already; a new
    // catalogue that finds 4 stored dresses anyway, as the restart test shows.
    for (const Situation& s : situations) {
        SCOPED_TRACE(s.what);
        progress->lastUnlockedLevel = s.lastUnlocked;
        prefs.DeleteAll();
        if (s.storedBefore >= 0) prefs.SetInt(LevelsConfig::GENERATED_LEVEL, s.storedBefore);
        Undress();
        EXPECT_EQ(catalogue.GetLevel(s.request, prefs), catalogue.baseLevel.get());
        EXPECT_EQ(Dressed(), s.generates);
        EXPECT_EQ(prefs.GetInt(LevelsConfig::GENERATED_LEVEL, -1), s.storedAfter);
    }
}

TEST_F(LevelsConfigTest, RetryKeepsTheLayoutAndARestartDressesTheBaseLevelAgain) {
    progress->lastUnlockedLevel = 4;
    catalogue.GetLevel(4, prefs);
    // The patterns and the coin layout are copied out first, because GetLevel returns the same
    // base level object and a second generation would overwrite it in place.
    std::vector<std::shared_ptr<RodPattern>> drawn;
    for (const auto& b : catalogue.baseLevel->opponentRods) drawn.push_back(b.pattern);
    const platform::Template* coins = catalogue.baseLevel->additionsObjects;

    const LevelConfig* retry = catalogue.GetLevel(4, prefs);
    for (size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(retry->opponentRods[i].pattern, drawn[i]);
    EXPECT_EQ(retry->additionsObjects, coins);

    // The stored value outlives the app, the drawn layout does not: a new process finds 4
    // stored and still dresses the base level, as at any other generation.
    LevelsConfig restarted;
    restarted.levels = catalogue.levels;
    restarted.patterns = catalogue.patterns;
    restarted.coins = catalogue.coins;
    // A base level of its own, still undressed, stands for the new process, while the preferences
    // are the ones already holding 4.
    restarted.baseLevel = MakeBase();
    const LevelConfig* afterRestart = restarted.GetLevel(4, prefs);
    for (const auto& b : afterRestart->opponentRods) EXPECT_NE(b.pattern, nullptr);
    EXPECT_NE(afterRestart->additionsObjects, nullptr);
    // The authored 0.2 has become 0.5, so the generation reached the player rods too.
    EXPECT_FLOAT_EQ(afterRestart->playerRods[1].startPosition, 0.5f);
    EXPECT_EQ(prefs.GetInt(LevelsConfig::GENERATED_LEVEL, -1), 4);
}

TEST_F(LevelsConfigTest, GeneratedBaseLevelKeepsItsLayoutAndMovesEveryOpponent) {
    int playerRodsMoving = 0;
    const int generations = 1000;
    for (int g = 0; g < generations; ++g) {
        // Called directly, past the stored value that GetLevel checks, so each round draws anew.
        catalogue.GenerateLevel(prefs);
        const LevelConfig& base = *catalogue.baseLevel;
        int moving = 0;
        for (size_t i = 0; i < base.playerRods.size(); ++i) {
            EXPECT_FLOAT_EQ(base.playerRods[i].startPosition, 0.5f);
            if (base.playerRods[i].pattern) {
                EXPECT_NE(i, 0u) << "the goalkeeper rod never moves";
                ++moving;
            }
        }
        // The same base level is dressed again each round, so this also shows that a player rod's
        // pattern from an earlier round is cleared; otherwise moving rods would pile up.
        EXPECT_LE(moving, 1);
        playerRodsMoving += moving;
        for (const auto& b : base.opponentRods) EXPECT_NE(b.pattern, nullptr);
        EXPECT_NE(base.additionsObjects, nullptr);
        // Authored layout untouched.
        EXPECT_EQ(base.startRod, 2);
        EXPECT_EQ(base.startMan, 1);
        EXPECT_TRUE(base.startWithPass);
        EXPECT_TRUE(base.opponentRods[2].invisible);
    }
    // About three generations in ten move a player rod.
    EXPECT_GT(playerRodsMoving, generations * 25 / 100);
    EXPECT_LT(playerRodsMoving, generations * 35 / 100);
}

// Asking for 4 with 11 unlocked stores 11, so a further request for 4 wouldn't match and would
// generate again.
TEST_F(LevelsConfigTest, GenerationStoresTheUnlockedLevelNotTheRequest) {
    progress->lastUnlockedLevel = 11;
    catalogue.GetLevel(4, prefs);
    EXPECT_EQ(prefs.GetInt(LevelsConfig::GENERATED_LEVEL, -1), 11);
}

}  // namespace
