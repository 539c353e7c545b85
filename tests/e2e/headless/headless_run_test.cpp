// The executable itself, run headless as tests, replays and bots run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/level_validator.h"
#include "autoplay/attempt.h"
#include "platform/storage/storage.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Starts the built game as a child process through the shell and judges it by its exit code, its
// two output streams and the files it leaves. GoogleTest builds the fixture anew for each test,
// and the paths of the data folder, the captured output and most scripts hang off its scratch
// folder. The fixture names the data folder without creating it, so a test can prove that a
// refused run wrote nothing. Runs inside one test share that folder, so a test that compares runs
// empties it between them or gives each its own. Some expected values come from the game's own
// code, called in this process: the folder lock, the seed rule and the CSV writer.
struct RunResult {
    // Stays outside the 0 to 255 range of real exit codes, so a run that has none cannot pass for
    // one that ended with a code.
    int exitCode = -1;
    std::string out;
    std::string err;
};

class HeadlessRunTest : public ::testing::Test {
protected:
    /// Runs the game with `args`, after the environment assignments of `env` ("A=1 B=2 ").
    RunResult Tablefoot(const std::string& args, const std::string& env = "") {
        // The same two files serve every run of a test. The shell's redirection empties them
        // first, so their text is copied into the result before the next call.
        const fs::path out = dir / "stdout", err = dir / "stderr";
        // The shell splits this text, so a caller quotes any argument that holds spaces or special
        // characters. `env` is joined directly to the program's path and therefore has to end in a
        // space.
        const std::string cmd =
            env + std::string(TABLEFOOT_BINARY) + " " + args + " >" + out.string() + " 2>" + err.string();
        RunResult r;
        const int status = std::system(cmd.c_str());
        // std::system returns a wait status, not the exit code: on Linux an exit with 2 comes back
        // as 512. It has to be unpacked before a test can compare it with 0, 1 or 2.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }
    // Gives the path only. Tests that need the folder beforehand create it themselves.
    std::string Data() const { return (dir / "data").string(); }

    ScratchFolder scratch;
    // Members are initialised in the order they are declared, so `scratch` has to stay above this
    // line, which calls into it.
    const fs::path& dir = scratch.Path();
};

// Press in the middle of the screen, drag right, release after half a second.
const char* kKick =
    "{\"frame\":30,\"pointer\":\"down\",\"x\":270,\"y\":300}\n"
    "{\"frame\":40,\"pointer\":\"move\",\"x\":290,\"y\":300}\n"
    "{\"frame\":60,\"pointer\":\"up\",\"x\":290,\"y\":300}\n";

TEST_F(HeadlessRunTest, AScriptedKickReachesTheEventsFileAndTheSummaryRepeats) {
    WriteFile(dir / "kick.jsonl", kKick);
    // No --frames is passed, so the script sets the length: its last event is at frame 60, and 120
    // more frames give the 180 expected in the summary.
    const std::string args = "--headless --seed 3 --data-dir " + Data() + " --input " +
                             (dir / "kick.jsonl").string() + " --events " + (dir / "events.jsonl").string();
    const RunResult first = Tablefoot(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string events = ReadFile(dir / "events.jsonl");
    // The events file calls this level 1 while the summary below says levelId 0. The analytics
    // count starts at one and the summary's at zero, so the two numbers are meant to differ.
    EXPECT_NE(events.find("{\"frame\":1,\"analytics\":\"level_started\",\"level\":1}"), std::string::npos)
        << events;
    EXPECT_NE(events.find("\"log\":\"on kick table     possession True\""), std::string::npos) << events;
    // Two seconds after the last scripted event.
    EXPECT_NE(first.out.find("{\"frames\":180,\"levelId\":0,"), std::string::npos) << first.out;

    // Progress saved by the first run would otherwise be the second run's starting point, and the
    // summaries could differ for that reason alone.
    fs::remove_all(Data());
    const RunResult second = Tablefoot(args);
    EXPECT_EQ(second.out, first.out);
}

// The trace that finds where two builds part: a line each N frames, its last hash the summary's.
TEST_F(HeadlessRunTest, TheHashTraceEndsOnTheSummarysHash) {
    // 300 is a multiple of 100, so a trace line falls on the last frame, where its hash can be
    // compared with the summary's.
    const RunResult r =
        Tablefoot("--headless --autoplay --seed 2 --frames 300 --hash-every 100 --data-dir " + Data());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const size_t at = r.out.find("\"stateHash\":\"");
    ASSERT_NE(at, std::string::npos) << r.out;
    // The searched text, quotes and colon included, is 13 characters long, so the hash begins at
    // `at + 13`. Its 16 characters are then looked for in the trace.
    const std::string hash = r.out.substr(at + 13, 16);
    // The trace goes to stderr and has to be the first thing there. The later lines are searched
    // with a leading newline, so that a number in the middle of a line cannot match.
    EXPECT_EQ(r.err.substr(0, 4), "100 ") << r.err;
    EXPECT_NE(r.err.find("\n200 "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("\n300 " + hash + "\n"), std::string::npos) << r.err;
}

TEST_F(HeadlessRunTest, AWinIsSavedInTheDataFolder) {
    // Level 1 is won by a straight kick from the start rod.
    WriteFile(dir / "kick.jsonl",
              "{\"frame\":30,\"pointer\":\"down\",\"x\":270,\"y\":300}\n"
              "{\"frame\":60,\"pointer\":\"up\",\"x\":270,\"y\":300}\n");
    const RunResult r =
        Tablefoot("--headless --frames 400 --data-dir " + Data() + " --input " +
                  (dir / "kick.jsonl").string() + " --events " + (dir / "events.jsonl").string());
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string events = ReadFile(dir / "events.jsonl");
    // Without a goal there is no win to save, so the test is skipped rather than failed. A skip
    // here says nothing about saving.
    if (events.find("level_completed") == std::string::npos)
        GTEST_SKIP() << "the straight kick did not score";
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    // Winning the level with index 0 moves LastUnlockedLevel from 0 to 1.
    EXPECT_EQ(
        ReadFile(fs::path(Data()) / "Saves.dat").rfind("{\"PlayerDataPackage\":{\"LastUnlockedLevel\":1,", 0),
        0u);
    EXPECT_NE(r.out.find("\"LastUnlockedLevel\":1"), std::string::npos);
}

TEST_F(HeadlessRunTest, BadArgumentsAndInputFilesAreRefusedWithExitCodeTwoAndWriteNothing) {
    // Well-formed JSON with an unknown pointer action, so the refusal has to come from checking
    // the values, and it has to name the line.
    WriteFile(dir / "bad.jsonl", "{\"frame\":1,\"pointer\":\"wiggle\",\"x\":0,\"y\":0}\n");
    WriteFile(dir / "press.jsonl", "{\"frame\":1,\"press\":\"foo/bar\"}\n");
    // Each case pairs its arguments with a piece of text stderr must contain. In the last one the
    // shell's double quotes carry a real newline into a single argument, and the message must show
    // it as a backslash and an n.
    const struct {
        std::string args;
        const char* mentions;
    } cases[] = {
        {"--headless --bogus", "--bogus"},
        {"--headless --frames ten", "ten"},
        {"--headless --input " + (dir / "missing.jsonl").string(), "missing.jsonl"},
        {"--headless --input " + (dir / "bad.jsonl").string(), "line 1"},
        {"--headless --input " + (dir / "press.jsonl").string(), "line 1: no button \"foo/bar\""},
        {"--headless --frames \"1\nok\"", "'1\\nok'"},
    };
    for (const auto& c : cases) {
        // The data folder and the events file are named in every case, so the run knows where it
        // could write. That gives the two absence checks below their meaning.
        const RunResult r =
            Tablefoot(c.args + " --data-dir " + Data() + " --events " + (dir / "ev.jsonl").string());
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << c.args << ": " << r.err;
        EXPECT_FALSE(fs::exists(Data())) << c.args;
        EXPECT_FALSE(fs::exists(dir / "ev.jsonl")) << c.args;
    }
}

// Hand-made data files the game used to crash on: each run starts, plays its frames and ends
// cleanly, and a damaged file is kept byte for byte beside the new one.
TEST_F(HeadlessRunTest, HostileDataFilesStartTheGameAndAreKeptOrClamped) {
    // Builds 100,000 objects nested inside one another around the number 1, about 600 kB in all.
    // The brackets balance and the JSON is well formed, so the depth alone is what the loader has
    // to cope with.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
    deep += "1" + std::string(100000, '}');
    // Numbers out of range are clamped, not treated as damage: a KickPowerLevel of 2147483647
    // becomes 4 and -1 becomes 0, while a negative coin total is kept as it is. Those cases leave
    // no copy aside; the deeply nested files count as damaged.
    const struct {
        const char* file;
        std::string bytes;
        const char* summaryHas;
        bool keptAside;
    } cases[] = {
        {"Saves.dat",
         "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":0,\"KickPowerLevel\":2147483647,\"TotalCoins\":5}}",
         "\"TotalCoins\":5,\"KickPowerLevel\":4,",
         false},
        {"Saves.dat",
         "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":-7,\"KickPowerLevel\":-1,\"TotalCoins\":-2147483648}"
         "}",
         "\"levelId\":0,\"LastUnlockedLevel\":0,\"TotalCoins\":-2147483648,\"KickPowerLevel\":0,",
         false},
        {"Saves.dat", deep, "\"levelId\":0,", true},
        {"prefs.json", deep, "\"levelId\":0,", true},
    };
    for (const auto& c : cases) {
        // Only the first 80 bytes go into the trace, since a nested case would otherwise print its
        // whole 600 kB on a failure.
        SCOPED_TRACE(std::string(c.file) + " " + c.bytes.substr(0, 80));
        fs::remove_all(Data());
        fs::create_directories(Data());
        WriteFile(fs::path(Data()) / c.file, c.bytes);
        const RunResult r = Tablefoot("--headless --frames 30 --data-dir " + Data());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_NE(r.out.find(c.summaryHas), std::string::npos) << r.out;
        const fs::path aside = fs::path(Data()) / (std::string(c.file) + ".corrupt");
        // The old bytes may be in the .corrupt copy or, if the run made none, still in the file
        // under its own name. Either way they must be unchanged.
        if (c.keptAside)
            EXPECT_EQ(ReadFile(fs::exists(aside) ? aside : fs::path(Data()) / c.file), c.bytes);
        else
            EXPECT_FALSE(fs::exists(aside));
    }
}

// A path the run could not use is refused before the lock, the start progress or any file.
TEST_F(HeadlessRunTest, OutputPathsThatAreLinksOrTheGamesOwnFilesAreRefusedBeforeAnyWrite) {
    // Stands for a file outside the game's reach. A write that followed the link would replace
    // this text.
    WriteFile(dir / "target", "kept");
    fs::create_symlink(dir / "target", dir / "link");
    const std::string link = (dir / "link").string();
    const std::string save = (fs::path(Data()) / "Saves.dat").string();
    const std::string saveBytes =
        "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":3,\"KickPowerLevel\":0,\"TotalCoins\":9}}";
    // The first two cases name an output path that is a link, the last two name the game's own
    // save. `withSave` tells whether the data folder exists beforehand, and so whether it must
    // stay unchanged or stay absent.
    const struct {
        std::string args;
        bool withSave;
    } cases[] = {
        {"--headless --frames 600 --record " + link, false},
        {"--headless --frames 60 --level 5 --events " + link, false},
        {"--headless --frames 60 --events " + save, true},
        {"--headless --frames 60 --record " + save, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        fs::remove_all(Data());
        if (c.withSave) {
            fs::create_directories(Data());
            WriteFile(save, saveBytes);
        }
        const RunResult r = Tablefoot(c.args + " --data-dir " + Data());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_EQ(ReadFile(dir / "target"), "kept");
        if (c.withSave) {
            EXPECT_EQ(ReadFile(save), saveBytes);
            // Counts the folder's entries. The save has to be the sole one, so a leftover lock or
            // temporary file would show up as a second.
            EXPECT_EQ(std::distance(fs::directory_iterator(Data()), fs::directory_iterator()), 1);
        } else {
            EXPECT_FALSE(fs::exists(Data()));
        }
    }
}

// The screenshot key draws into the data folder's screenshots folder, never into a link's target.
TEST_F(HeadlessRunTest, TheScreenshotKeyNeverWritesThroughALinkedFolder) {
    WriteFile(dir / "key.jsonl", "{\"frame\":5,\"key\":\"C\"}\n");
    // Lies outside the data folder, so it is not cleared between the two passes and has to be
    // empty after both.
    fs::create_directory(dir / "elsewhere");
    const fs::path shots = fs::path(Data()) / "screenshots";
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a link" : "a folder");
        fs::remove_all(Data());
        fs::create_directories(Data());
        // The link takes the place where the game would otherwise make its own screenshots folder.
        if (linked) fs::create_directory_symlink(dir / "elsewhere", shots);
        // There is no --headless here: this is the windowed game, drawing through SDL's offscreen
        // video driver. The key comes at frame 5, which leaves a few frames before the run ends at
        // 10.
        const RunResult r =
            Tablefoot("--frames 10 --input " + (dir / "key.jsonl").string() + " --data-dir " + Data(),
                      "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2 ");
        // Holds for the linked pass too: a refused screenshot is reported on stderr but does not
        // fail the run.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
        if (linked) {
            EXPECT_NE(r.err.find("screenshot not saved: refused"), std::string::npos) << r.err;
        } else {
            EXPECT_FALSE(fs::is_empty(shots)) << r.err;
        }
    }
}

TEST_F(HeadlessRunTest, ABrokenAssetsFolderStopsTheGameWithTheLoadersMessage) {
    // A full copy of the real assets, so that levels.json is the one broken thing and the error
    // can be put down to it.
    fs::copy(TABLEFOOT_SOURCE_DIR "/assets", dir / "assets", fs::copy_options::recursive);
    WriteFile(dir / "assets" / "levels.json", "{ not json");
    const RunResult r =
        Tablefoot("--headless --frames 10 --assets " + (dir / "assets").string() + " --data-dir " + Data());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("levels.json"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(Data()));
}

TEST_F(HeadlessRunTest, HelpAndVersionTellTheTruth) {
    const RunResult help = Tablefoot("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--headless",
                               "--frames",
                               "--data-dir",
                               "--assets",
                               "--seed",
                               "--input",
                               "--record",
                               "--events",
                               "--width",
                               "--height",
                               "--dpi",
                               "--screenshot",
                               "--version"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    // Compares the whole output, newline included, so this text has to change together with the
    // game's version number.
    EXPECT_EQ(Tablefoot("--version").out, "tablefoot 0.2.0\n");
}

TEST_F(HeadlessRunTest, ARecordingReplaysTheSameGame) {
    WriteFile(dir / "kick.jsonl", kKick);
    // Both runs get the same seed and length, so an equal summary shows that the recording stands
    // in fully for the script.
    const std::string common = "--headless --frames 240 --seed 5 --data-dir " + Data();
    const RunResult played = Tablefoot(common + " --input " + (dir / "kick.jsonl").string() + " --record " +
                                       (dir / "rec.jsonl").string());
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // The replay has to start from an empty folder as the recorded game did, not from the progress
    // that game saved.
    fs::remove_all(Data());
    const RunResult replayed = Tablefoot(common + " --input " + (dir / "rec.jsonl").string());
    EXPECT_EQ(replayed.out, played.out);
}

TEST_F(HeadlessRunTest, ASecondGameOnTheFolderIsRefusedAndACrashsLeftoversGo) {
    fs::create_directories(Data());
    // Looks like the temporary file of a save that was cut off halfway. It must survive while the
    // folder is locked and be gone after a run that gets the lock.
    WriteFile(fs::path(Data()) / ".Saves.dat.999-1.tmp", "half a save");
    {
        // The lock lasts as long as `held`, so the closing brace frees the folder for the run
        // after it.
        auto held = platform::Storage::LockFolder(Data());  // another game, as far as this one can tell
        ASSERT_TRUE(held) << held.Error();
        const RunResult refused = Tablefoot("--headless --frames 10 --data-dir " + Data());
        // A folder in use gives 1, which a caller can tell from the 2 given for bad arguments.
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_NE(refused.err.find("another game is using the data folder"), std::string::npos)
            << refused.err;
        EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1) << "one line";
        EXPECT_TRUE(fs::exists(fs::path(Data()) / ".Saves.dat.999-1.tmp"))
            << "not ours to clean while it runs";
    }
    const RunResult r = Tablefoot("--headless --frames 10 --data-dir " + Data());
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_FALSE(fs::exists(fs::path(Data()) / ".Saves.dat.999-1.tmp"));
}

TEST_F(HeadlessRunTest, AttemptsPlayedOneAfterAnotherInOneProcessEndAsEachDoesInItsOwn) {
    // Seeds whose games end differently (wins and losses, one kick or two, a coin or none), so
    // anything one game leaves behind would show in the next one's line.
    const struct {
        int level;
        uint64_t seed;
        // The games use consecutive seeds: level index 34 is played with seeds 100 to 105 and
        // level index 39 with seeds 7 to 10. The single runs below add `i` to the seed to match
        // what --games does.
        int games;
    } cases[] = {{34, 100, 6}, {39, 7, 4}};
    for (const auto& c : cases) {
        const std::string common =
            "--headless --attempt --level " + std::to_string(c.level) + " --kick-power-level 1";
        std::string alone;
        for (int i = 0; i < c.games; ++i) {
            // A folder for each single run, such as alone-34-0, so that no game starts from
            // another's save.
            const std::string data =
                (dir / ("alone-" + std::to_string(c.level) + "-" + std::to_string(i))).string();
            const RunResult r =
                Tablefoot(common + " --seed " + std::to_string(c.seed + static_cast<uint64_t>(i)) +
                          " --data-dir " + data);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            alone += r.out;
        }
        const fs::path together = dir / ("together-" + std::to_string(c.level));
        const RunResult r = Tablefoot(common + " --seed " + std::to_string(c.seed) + " --games " +
                                      std::to_string(c.games) + " --data-dir " + together.string());
        ASSERT_EQ(r.exitCode, 0) << r.err;
        // The lines are joined in seed order, so this checks the order of the games as well as
        // their results.
        EXPECT_EQ(r.out, alone) << "level index " << c.level;
        // Guards the choice of seeds: if they stopped giving both a win and a loss, the comparison
        // above could miss state carried from one kind of ending into the next game.
        EXPECT_NE(alone.find("\"attempt\":\"won\""), std::string::npos) << alone;
        EXPECT_NE(alone.find("\"attempt\":\"lost\""), std::string::npos) << alone;
        // Each game in a fresh folder of its own, started at the level.
        for (int i = 1; i <= c.games; ++i)
            EXPECT_NE(ReadFile(together / std::to_string(i) / "Saves.dat").find("\"LastUnlockedLevel\":"),
                      std::string::npos)
                << i;
        // The games of one process save in the numbered subfolders 1, 2 and so on, not in the
        // folder given to --data-dir.
        EXPECT_FALSE(fs::exists(together / "Saves.dat"));
    }
}

TEST_F(HeadlessRunTest, TheValidatorsTableIsTheSumOfEveryGamePlayedInAProcessOfItsOwn) {
    // One job: batches of two games and one, so a batch's later games and a batch that starts
    // at a later run both count.
    const fs::path out = dir / "table";
    // Two levels with three runs each make six games. The loops below play the same six again, one
    // process each.
    const RunResult validated =
        Tablefoot("--validate-levels --runs 3 --levels 0,9 --jobs 1 --seed 4 --out " + out.string());
    ASSERT_EQ(validated.exitCode, 0) << validated.err;
    std::vector<autoplay::LevelRow> rows;
    for (int level : {0, 9}) {
        autoplay::LevelRow row;
        row.level = level;
        for (int run = 0; run < 3; ++run) {
            const std::string data =
                (dir / ("alone-" + std::to_string(level) + "-" + std::to_string(run))).string();
            // GameSeed with the base seed 4 gives the seed for this level and run, so the base
            // here has to match the --seed 4 passed to the validator.
            const RunResult r =
                Tablefoot("--headless --attempt --level " + std::to_string(level) + " --seed " +
                          std::to_string(autoplay::GameSeed(4, level, run)) + " --data-dir " + data);
            ASSERT_EQ(r.exitCode, 0) << r.err;
            // The attempt's result is the first line of stdout, and that line alone is parsed.
            const auto attempt = autoplay::AttemptResult::FromJson(r.out.substr(0, r.out.find('\n')));
            ASSERT_TRUE(attempt) << r.out;
            row.Add(*attempt);
        }
        // Rows are added in the order of --levels, because the two tables are compared as text.
        rows.push_back(row);
    }
    // The names are the catalogue's: taken from the table, the rest must match.
    std::string table = ReadFile(out / "levels.csv");
    std::string alone = autoplay::LevelsCsv(rows);
    // Cuts the third column from every line: `a` is the second comma and `b` the third. For a line
    // such as "0,1,Name,7" they are 3 and 8, which leaves "0,1" and ",7", joined to "0,1,7". It
    // relies on lines that end in a newline, have at least three commas and hold no comma in the
    // name.
    auto withoutNames = [](std::string csv) {
        std::string kept;
        for (size_t start = 0; start < csv.size();) {
            const size_t end = csv.find('\n', start);
            const std::string line = csv.substr(start, end - start);
            const size_t a = line.find(',', line.find(',') + 1), b = line.find(',', a + 1);
            kept += line.substr(0, a) + line.substr(b) + "\n";
            start = end + 1;
        }
        return kept;
    };
    EXPECT_EQ(withoutNames(table), withoutNames(alone));
}

TEST_F(HeadlessRunTest, TheValidatorHandsGnuplotItsPathsAsArgumentsNeverAsCommands) {
    // The chart needs gnuplot on the path. `command -v` fails when it is not installed, and the
    // test is then skipped.
    if (std::system("command -v gnuplot >/dev/null 2>&1") != 0) GTEST_SKIP() << "no gnuplot";
    // A folder name that would run a command if it were pasted into gnuplot's command text.
    const fs::path out = dir / "'; system 'touch injected'; x='";
    // The double quotes bring the folder name through the shell as one argument, its single
    // quotes, spaces and semicolons intact, so what is tested is how the game passes it on.
    const RunResult r =
        Tablefoot("--validate-levels --runs 1 --levels 0 --jobs 1 --out \"" + out.string() + "\"");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::exists(out / "levels.csv"));
    // A chart with content shows that gnuplot did run and received the odd path whole. Without
    // this, the two checks below would also pass if it had never started.
    EXPECT_GT(fs::file_size(out / "difficulty.svg"), 0u) << r.err;
    // A relative `touch` writes to the working directory of the process that runs it, so both the
    // scratch folder and this test's own directory are checked.
    EXPECT_FALSE(fs::exists(dir / "injected"));
    EXPECT_FALSE(fs::exists("injected"));
}

}  // namespace

TEST_F(HeadlessRunTest, ProgressMovesBetweenDataFoldersAsACodeAndABadCodeChangesNothing) {
    // Five frames at a chosen level are enough to leave a save with some progress in it to carry
    // over.
    ASSERT_EQ(Tablefoot("--headless --level 6 --frames 5 --data-dir " + Data()).exitCode, 0);
    const std::string save = ReadFile(dir / "data" / "Saves.dat");
    ASSERT_FALSE(save.empty());
    const RunResult exported = Tablefoot("--export-progress --data-dir " + Data());
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The code is the first line of stdout, taken without its newline so that it can be pasted
    // into the next command.
    const std::string code = exported.out.substr(0, exported.out.find('\n'));

    const std::string other = (dir / "other").string();
    // The target folder does not exist yet; the import has to create it and write a save equal
    // byte for byte to the exported one.
    const RunResult imported = Tablefoot("--import-progress " + code + " --data-dir " + other);
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(ReadFile(dir / "other" / "Saves.dat"), save);

    // Replaces the imported save with a marker. The code below carries the same progress as
    // before, so with the old save in place a wrongly accepted import could go unnoticed.
    WriteFile(dir / "other" / "Saves.dat", "kept");
    // The code loses its last three characters, so it has to be recognised as incomplete before
    // anything is written.
    const RunResult refused =
        Tablefoot("--import-progress " + code.substr(0, code.size() - 3) + " --data-dir " + other);
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
    EXPECT_EQ(ReadFile(dir / "other" / "Saves.dat"), "kept");
}
