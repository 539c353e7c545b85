// The level validator: its soft-lock rule on small test levels, the attempt lines children
// print, the child processes, the table it writes and what fails it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "app/level_validator.h"
#include "app/options.h"
#include "autoplay/attempt.h"
#include "autoplay/auto_player.h"
#include "match/table/table.h"
#include "platform/core/scene.h"
#include "platform/process/process_pool.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;
using namespace autoplay;
using End = AttemptResult::End;

namespace {

// Follows attempts through the level validator: observed frames become a result, the result
// becomes one line of JSON, a batch's lines are read back and counted, and rows sum them into a
// table and a list of problems. Sessions are started for the attempts alone, on real assets or on
// a copy cut down to one small level; the table, batch and option tests use values built by hand,
// so each rule is checked apart from the game. Levels count from 0 in the code and from 1 in the
// result lines and the table.
TEST(SoftLockWatchTest, AMinuteWithoutAHeldBallIsASoftLock) {
    const struct {
        const char* what;
        std::vector<std::pair<double, bool>> frames;  // clock, possession
        bool locked;
    } cases[] = {
        {"never held, 59 s", {{0, false}, {59, false}}, false},
        {"never held, 60 s", {{0, false}, {60, false}}, true},
        {"held now and then", {{0, false}, {50, true}, {100, false}, {109, false}}, false},
        {"held, then a minute loose", {{0, true}, {10, true}, {70, false}}, true},
        {"held all along", {{0, true}, {500, true}}, false},
    };
    for (const auto& c : cases) {
        SoftLockWatch w;
        // The minute runs from the last held frame, or from the first frame if there was none, and
        // 60 s exactly already locks. Held at 10 and loose at 70 gives 60 and locks; held at 50
        // and loose at 109 gives 59 and does not.
        for (auto [t, held] : c.frames) w.Observe(t, held);
        EXPECT_EQ(w.Locked(), c.locked) << c.what;
    }
}

/// A copy of the game's assets whose only level is a small one of its own.
class TestAssets {
public:
    /// `level`: the level's JSON object; `manReach`: when set, the men's trigger height.
    explicit TestAssets(const char* level, std::optional<float> manReach = {}) {
        // Copies the whole folder, so the game finds its other files as usual and the edits below
        // stay out of the source tree.
        fs::copy(TABLEFOOT_SOURCE_DIR "/assets", dir(), fs::copy_options::recursive);
        nlohmann::json levels = nlohmann::json::parse(ReadFile(dir() / "levels.json"));
        // Replaces the list and keeps the file's other keys. The test level becomes the single
        // entry, hence level 0 in PlayAttempt.
        levels["levels"] = nlohmann::json::array({nlohmann::json::parse(level)});
        WriteFile(dir() / "levels.json", levels.dump(2));
        if (manReach) {
            nlohmann::json scene = nlohmann::json::parse(ReadFile(dir() / "scene.json"));
            // Changes the height alone; the other components of the trigger keep their values from
            // the copied scene.
            scene["man"]["triggerSize"][1] = *manReach;
            WriteFile(dir() / "scene.json", scene.dump(2));
        }
    }
    fs::path dir() const { return scratch / "assets"; }
    fs::path data() const { return scratch / "data"; }

private:
    // Constructed before the constructor's body runs, which already writes into it through dir().
    ScratchFolder scratch;
};

/// One attempt with the built-in player, as a validator's child plays it, but in this process.
AttemptResult PlayAttempt(const TestAssets& assets, uint64_t seed) {
    Options options;
    options.headless = true;
    options.autoplay = options.attempt = true;
    options.level = 0;
    options.seed = seed;
    options.assetsDir = assets.dir().string();
    options.dataDir = assets.data().string();
    SessionError error;
    auto session = GameSession::Start(options, error);
    EXPECT_TRUE(session) << error.message;
    // GoogleTest's ASSERT macros return without a value and cannot be used in a function that
    // returns a result, so a failed start is recorded above and left here by hand.
    if (!session) return {};
    AttemptWatch watch;
    while (!watch.Over()) {
        session->Tick();
        // Looks at the table after each tick and is given the scene's clock, so an attempt's
        // seconds are game time and not the time the test takes.
        watch.AfterTick(session->GetScene().GetClock().Now(), Table::Instance);
    }
    // The watch does not see the player's resets, so they are filled in from the player's own
    // statistics, while the session still exists.
    watch.Result().resets = session->AutoPlayer()->GetStats().resets;
    return watch.Result();
}

// With isUp set on all four opponent rods, one kick is enough to win, as the first attempt below
// expects.
const char* kOpenLevel =
    R"({"name": "open", "startRod": 3, "startMan": 1, "playerRods": [{}, {}, {}, {}],
        "opponentRods": [{"isUp": true}, {"isUp": true}, {"isUp": true}, {"isUp": true}]})";

TEST(AttemptTest, AnOpenLevelIsWonAndABallNoRodCanHoldSoftLocksDespiteResets) {
    const TestAssets open(kOpenLevel);
    const AttemptResult won = PlayAttempt(open, 1);
    EXPECT_EQ(won.end, End::Won);
    EXPECT_EQ(won.kicks, 1);
    EXPECT_LT(won.seconds, 5);

    // Men whose reach (0.3 down to 0.28) stops short of the ball's top (0.27): no rod ever takes
    // it, and the player resets in vain.
    const TestAssets unreachable(kOpenLevel, 0.02f);
    const AttemptResult locked = PlayAttempt(unreachable, 1);
    EXPECT_EQ(locked.end, End::SoftLock);
    EXPECT_EQ(locked.kicks, 0);
    // Resets do not count as holding the ball. If they restarted the minute, an attempt like this
    // one would go on past 60 s for as long as the player kept resetting.
    EXPECT_GE(locked.resets, 5);
    // The tolerance leaves room for the tick on which the limit is crossed.
    EXPECT_NEAR(locked.seconds, 60, 0.1);
}

TEST(AttemptTest, LevelStartsAFreshDataFolderThereAndRefusesOneWithASaveFile) {
    ScratchFolder scratch;
    Options options;
    options.headless = true;
    options.level = 12;
    options.dataDir = (scratch / "data").string();
    options.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
    SessionError error;
    {
        // The block ends the session before its save file is read and before the same folder is
        // tried again.
        auto session = GameSession::Start(options, error);
        ASSERT_TRUE(session) << error.message;
        session->Tick();
        EXPECT_EQ(Table::Instance->LevelId(), 12);
    }
    const std::string save = ReadFile(scratch / "data" / "Saves.dat");
    // Compares the start of the file alone, so fields after the unlocked level may change without
    // breaking this test.
    EXPECT_EQ(save.rfind("{\"PlayerDataPackage\":{\"LastUnlockedLevel\":12,", 0), 0u) << save;

    // A player's own progress is never overwritten.
    EXPECT_FALSE(GameSession::Start(options, error));
    EXPECT_EQ(error.exitCode, 2);
    EXPECT_NE(error.message.find("save file"), std::string::npos) << error.message;
    // The refusal must come before anything is written: the file is still the same, byte for byte.
    EXPECT_EQ(ReadFile(scratch / "data" / "Saves.dat"), save);
}

TEST(AttemptTest, TheResultLineReadsBackAndAnythingElseIsRefused) {
    AttemptResult a;
    a.end = End::SoftLock;
    a.level = 7;
    a.kicks = 3;
    a.coins = 2;
    a.resets = 4;
    a.seconds = 61.25;
    const std::string line = a.ToJson();
    // Level 7 is written as 8, and reading the line back takes the 1 off again. The value 61.25
    // has an exact binary form, so it survives the trip through text unchanged.
    EXPECT_EQ(line, R"({"attempt":"softlock","level":8,"kicks":3,"coins":2,"resets":4,"seconds":61.25})");
    const auto back = AttemptResult::FromJson(line);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->end, End::SoftLock);
    EXPECT_EQ(back->level, 7);
    EXPECT_EQ(back->kicks, 3);
    EXPECT_DOUBLE_EQ(back->seconds, 61.25);
    // Being valid JSON is not enough: an unknown ending such as "draw" and an object without an
    // attempt are refused too. A reader can therefore pick result lines out of mixed output.
    for (const char* bad : {"", "{}", "not json", R"({"attempt":"draw"})", R"({"frames":10})"})
        EXPECT_FALSE(AttemptResult::FromJson(bad)) << bad;
}

TEST(ProcessPoolTest, EveryCommandRunsAndReportsItsOutputAndExitCode) {
    // Seven commands share three slots. Each one has its own output and exits with i % 3, so 0, 1,
    // 2, 0, 1, 2, 0, which would show results handed to the wrong index.
    std::vector<std::vector<std::string>> commands;
    for (int i = 0; i < 7; ++i)
        commands.push_back(
            {"/bin/sh",
             "-c",
             "echo out" + std::to_string(i) + "; echo err >&2; exit " + std::to_string(i % 3)});
    // A program that cannot be started must still be reported once, with a nonzero exit code, or a
    // caller counting results would wait for it.
    commands.push_back({"/no/such/program"});
    std::vector<platform::ProcessResult> results(commands.size());
    std::vector<int> calls(commands.size(), 0);
    platform::RunProcesses(commands, 3, [&](size_t i, const platform::ProcessResult& r) {
        results[i] = r;
        // Counted and not merely stored, because a second report for the same command would
        // otherwise go unnoticed.
        ++calls[i];
    });
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(calls[static_cast<size_t>(i)], 1);
        EXPECT_EQ(results[static_cast<size_t>(i)].out, "out" + std::to_string(i) + "\n");
        EXPECT_EQ(results[static_cast<size_t>(i)].err, "err\n");
        EXPECT_EQ(results[static_cast<size_t>(i)].exitCode, i % 3);
    }
    EXPECT_EQ(calls.back(), 1);
    EXPECT_NE(results.back().exitCode, 0);
}

TEST(LevelValidatorTest, TheTableSumsEachLevelAndTheProblemsNameWhatFails) {
    LevelRow easy{0, false, "first kick"};
    // The comma and the quotes in this name force the CSV field to be quoted, with its inner
    // quotes doubled.
    LevelRow hard{1, false, "a, \"hard\" one"};
    LevelRow generated{2, true, "generated"};
    auto attempt = [](End end, int kicks, double seconds, int coins) {
        AttemptResult a;
        a.end = end;
        a.kicks = kicks;
        a.seconds = seconds;
        a.coins = coins;
        return a;
    };
    // Lost games count in the means as well: kicks 1 and 3 give 2.00, seconds 2 and 4 give 3.0,
    // coins 3 and 0 give 1.50, and one win in two gives 0.500.
    easy.Add(attempt(End::Won, 1, 2, 3));
    easy.Add(attempt(End::Lost, 3, 4, 0));
    hard.Add(attempt(End::Lost, 2, 5, 1));
    generated.Add(attempt(End::SoftLock, 0, 60, 0));
    EXPECT_EQ(LevelsCsv({easy, hard, generated}),
              "level,kind,name,runs,wins,win_rate,mean_kicks,mean_seconds,mean_coins,softlocks\n"
              "1,authored,first kick,2,1,0.500,2.00,3.0,1.50,0\n"
              "2,authored,\"a, \"\"hard\"\" one\",1,0,0.000,2.00,5.0,1.00,0\n"
              "3,generated,generated,1,0,0.000,0.00,60.0,0.00,1\n");
    // A single win is enough for level 1 to pass despite its loss. Level 3 has no win either, yet
    // it yields one problem, the soft lock.
    const std::vector<std::string> problems = Problems({easy, hard, generated});
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("level 2"), std::string::npos);
    EXPECT_NE(problems[0].find("never won"), std::string::npos);
    EXPECT_NE(problems[1].find("level 3 soft-locked"), std::string::npos);
    EXPECT_TRUE(Problems({easy}).empty());
}

TEST(LevelValidatorTest, ByDefaultEveryAuthoredLevelAndFiveGeneratedOnesArePlayedEachWithItsOwnSeed) {
    // With three authored levels, 0 to 2, the generated ones start at 3 and are sampled at
    // distances 0, 5, 10, 20 and 40 from there: 3, 8, 13, 23 and 43.
    EXPECT_EQ(DefaultLevels(3), (std::vector<int>{0, 1, 2, 3, 8, 13, 23, 43}));
    std::vector<uint64_t> seeds;
    for (int level : {0, 1, 40})
        for (int run = 0; run < 20; ++run) seeds.push_back(GameSeed(0, level, run));
    // Sorting brings equal seeds side by side, so finding no equal neighbours among the 60 proves
    // them all different.
    std::sort(seeds.begin(), seeds.end());
    EXPECT_EQ(std::adjacent_find(seeds.begin(), seeds.end()), seeds.end());
}

TEST(LevelValidatorTest, EachLevelsRunsAreCutIntoBatchesOfConsecutiveRunsEnoughForEveryJob) {
    // No batch exceeds 20 games, and runs that do not divide evenly put the larger batch first: 7
    // runs in three batches make 3, 2 and 2.
    const struct {
        int levels, runs, jobs;
        std::vector<int> sizes;  // of the first level's batches
    } cases[] = {
        {45, 20, 4, {20}},  // the default run: a level's games in one process
        {45, 100, 2, {20, 20, 20, 20, 20}},
        {45, 20, 15, {10, 10}},                      // one job per core of a large machine
        {1, 20, 4, {2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},  // few games: small batches, all jobs busy
        {3, 7, 2, {3, 2, 2}},
        {2, 1, 8, {1}},
    };
    for (const auto& c : cases) {
        const std::vector<Batch> batches = Batches(c.levels, c.runs, c.jobs);
        // Holds, for each level, the run its next batch must start with. For 7 runs cut into 3, 2
        // and 2 it goes from 0 to 3, 5 and 7, so a gap or a repeat shows at once and the end value
        // must equal the runs.
        std::vector<int> next(static_cast<size_t>(c.levels), 0), sizes;
        for (const Batch& b : batches) {
            // Fatal, because the row is used as an index right after.
            ASSERT_LT(b.row, next.size());
            EXPECT_EQ(b.firstRun, next[b.row]) << "runs in order, none left out or played twice";
            EXPECT_GE(b.games, 1);
            EXPECT_LE(b.games, 20);
            next[b.row] += b.games;
            if (b.row == 0) sizes.push_back(b.games);
        }
        for (int n : next) EXPECT_EQ(n, c.runs);
        EXPECT_EQ(sizes, c.sizes) << c.levels << " levels x " << c.runs;
    }
}

TEST(LevelValidatorTest, ABatchCountsTheGamesItPrintedAndLosesTheRestWhenItFails) {
    const std::string won = R"({"attempt":"won","level":3,"kicks":1,"coins":0,"resets":0,"seconds":2})";
    const std::string lost = R"({"attempt":"lost","level":3,"kicks":2,"coins":1,"resets":0,"seconds":4})";
    const struct {
        const char* what;
        int exitCode;
        std::string out;
        std::vector<End> ends;
    } cases[] = {
        {"all three", 0, won + "\n" + lost + "\n" + won + "\n", {End::Won, End::Lost, End::Won}},
        {"a warning line between", 0, won + "\nwarning: x\n" + lost + "\n", {End::Won, End::Lost}},
        {"crashed in the third", -1, won + "\n" + lost + "\n", {End::Won, End::Lost}},
        {"cut off mid-line", -1, won + "\n" + lost.substr(0, 20), {End::Won}},
        {"failed after the last line", 1, won + "\n" + lost + "\n" + won + "\n", {End::Won, End::Lost}},
        {"more lines than games",
         0,
         won + "\n" + lost + "\n" + won + "\n" + won + "\n",
         {End::Won, End::Lost, End::Won}},
        {"nothing", 2, "", {}},
    };
    for (const auto& c : cases) {
        platform::ProcessResult r;
        r.exitCode = c.exitCode;
        r.out = c.out;
        std::vector<End> ends;
        // Three games are expected each time. A crash after two lines keeps both, since the
        // missing third is the one that failed. A failure after three lines drops the last, so a
        // failed batch does not pass as complete. Surplus lines are cut at three, and an
        // unfinished line or a warning is not counted.
        for (const AttemptResult& a : BatchResults(r, 3)) ends.push_back(a.end);
        EXPECT_EQ(ends, c.ends) << c.what;
    }
}

TEST(LevelValidatorTest, ABatchOfTheHumanLikePlayerNamesItAndItsSensitivity) {
    autoplay::ValidatorSetup setup;
    setup.assetsDir = "a";
    setup.seed = 2;
    // Returns the argument after the option, or "(none)" if the option is missing or stands last,
    // so it does not read past the end.
    auto after = [](const std::vector<std::string>& args, const std::string& option) {
        const auto at = std::find(args.begin(), args.end(), option);
        return at == args.end() || at + 1 == args.end() ? std::string("(none)") : *(at + 1);
    };
    const std::vector<std::string> bot = autoplay::BatchArguments(setup, 4, 20, 10, "d");
    EXPECT_EQ(after(bot, "--player"), "(none)") << "the built-in player is the default";
    // A batch is given the seed of its first game, here level 4, run 20.
    EXPECT_EQ(after(bot, "--seed"), std::to_string(autoplay::GameSeed(2, 4, 20)));
    setup.human = true;
    setup.sensitivity = 180;
    // The human player's options must be appended after the shared ones: the last check compares
    // the first bot.size() arguments with the bot's list.
    const std::vector<std::string> human = autoplay::BatchArguments(setup, 4, 20, 10, "d");
    EXPECT_EQ(after(human, "--player"), "human");
    EXPECT_EQ(after(human, "--sensitivity"), "180");
    // The same games otherwise: the two players' tables compare level for level.
    EXPECT_EQ(std::vector<std::string>(human.begin(), human.begin() + static_cast<long>(bot.size())), bot);
}

TEST(LevelValidatorTest, TheCommandLineTakesItsOptionsAndRefusesBadOnes) {
    auto parse = [](std::vector<const char*> args) {
        // Options start at index 1 of a command line, so a program name goes in front. The vector
        // is a copy, and the caller's list stays as it was.
        args.insert(args.begin(), "tablefoot");
        return ParseOptions(static_cast<int>(args.size()), args.data());
    };
    const ParsedOptions ok =
        parse({"--validate-levels", "--runs", "3", "--jobs", "2", "--levels", "0,4-6,40", "--out", "o"});
    ASSERT_EQ(ok.error, "");
    EXPECT_TRUE(ok.options.validateLevels);
    EXPECT_EQ(ok.options.runs, 3);
    EXPECT_EQ(ok.options.jobs, 2);
    // Ranges include both ends, so 4-6 adds 4, 5 and 6.
    EXPECT_EQ(ok.options.levels, (std::vector<int>{0, 4, 5, 6, 40}));
    EXPECT_EQ(ok.options.outDir, "o");
    const ParsedOptions attempt = parse({"--headless", "--attempt", "--level", "12"});
    ASSERT_EQ(attempt.error, "");
    // Asking for an attempt switches the built-in player on, although --autoplay was not given.
    EXPECT_TRUE(attempt.options.autoplay);
    EXPECT_EQ(*attempt.options.level, 12);
    EXPECT_FALSE(attempt.options.games);
    const ParsedOptions batch =
        parse({"--headless", "--attempt", "--level", "3", "--games", "10", "--data-dir", "d"});
    ASSERT_EQ(batch.error, "");
    EXPECT_EQ(batch.options.games, 10);

    const struct {
        std::vector<const char*> args;
        const char* mentions;
    } bad[] = {
        {{"--runs", "0"}, "--runs"},
        {{"--levels", "3-1"}, "--levels"},
        {{"--levels", "1,"}, "--levels"},
        {{"--level", "-2"}, "--level"},
        {{"--headless", "--attempt"}, "--level"},
        {{"--attempt", "--level", "1"}, "--headless"},
        {{"--headless", "--level", "1", "--games", "2", "--data-dir", "d"}, "--attempt"},
        {{"--headless", "--attempt", "--level", "1", "--games", "2"}, "--data-dir"},
        {{"--headless", "--attempt", "--level", "1", "--games", "0", "--data-dir", "d"}, "--games"},
    };
    // The error names the option to correct, which may be one that is absent: --attempt without a
    // level points to --level, and --games points to --attempt or --data-dir, whichever is
    // lacking.
    for (const auto& c : bad) EXPECT_NE(parse(c.args).error.find(c.mentions), std::string::npos) << c.args[0];
    for (const char* option : {"--autoplay",
                               "--validate-levels",
                               "--runs",
                               "--level",
                               "--attempt",
                               "--games",
                               "--levels",
                               "--player",
                               "--sensitivity",
                               "levels_human.csv"})
        EXPECT_NE(HelpText().find(option), std::string::npos) << option;
}

}  // namespace
