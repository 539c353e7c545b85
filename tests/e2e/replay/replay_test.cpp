// Recordings replay exactly: a scripted game with window presses and a game of the built-in
// player, each recorded, replay headless and in an offscreen window to the same summary line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>

#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Records a game, plays the recording back in a new process and requires the same summary text.
// The fixture's runner can prefix environment variables, which lets one recording be replayed both
// headless and in an offscreen window. Each run gets a new data folder, so saved progress cannot
// account for a difference or hide one. The recordings come from a script, from the built-in
// player and from a windowed game, and the last test uses a handwritten header to check which
// settings win.
struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class ReplayTest : public ::testing::Test {
protected:
    RunResult Tablefoot(const std::string& args, const char* env = "") {
        const fs::path out = dir / "stdout", err = dir / "stderr";
        // `env` comes before the program name, so the shell sets those variables for this one
        // process and the test's own environment stays unchanged.
        const std::string cmd = std::string(env) + " " + TABLEFOOT_BINARY + " " + args + " >" + out.string() +
                                " 2>" + err.string();
        RunResult r;
        const int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }
    /// A fresh data folder each run, so every replay starts from the same progress.
    std::string Data() {
        // The counter rises with each call, so two calls never name the same folder. A test that
        // needs to look into a run's folder must keep the returned string.
        const fs::path d = dir / ("data" + std::to_string(++runs));
        return d.string();
    }
    /// Replays `recording` with nothing else on the command line: headless, then windowed.
    void ExpectReplays(const fs::path& recording, const std::string& summary) {
        // Seed, screen size and length are left out on purpose: they have to come from the
        // recording's header for the summary to match.
        const RunResult headless =
            Tablefoot("--headless --data-dir " + Data() + " --input " + recording.string());
        // A failing ASSERT returns from this helper only, and the calling test goes on.
        ASSERT_EQ(headless.exitCode, 0) << headless.err;
        EXPECT_EQ(headless.out, summary);
        const RunResult windowed = Tablefoot("--data-dir " + Data() + " --input " + recording.string(),
                                             "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2");
        ASSERT_EQ(windowed.exitCode, 0) << windowed.err;
        EXPECT_EQ(windowed.out, summary);
    }

    ScratchFolder scratch;
    const fs::path& dir = scratch.Path();
    int runs = 0;
};

TEST_F(ReplayTest, AScriptWithWindowPressesReplaysFromItsRecording) {
    // A straight kick wins level 1; "next" starts level 2, where the next kick is played.
    WriteFile(dir / "script.jsonl",
              "{\"frame\":30,\"pointer\":\"down\",\"x\":270,\"y\":300}\n"
              "{\"frame\":60,\"pointer\":\"up\",\"x\":270,\"y\":300}\n"
              "{\"frame\":300,\"press\":\"winView/next\"}\n"
              "{\"frame\":340,\"pointer\":\"down\",\"x\":270,\"y\":300}\n"
              "{\"frame\":370,\"pointer\":\"up\",\"x\":290,\"y\":300}\n");
    const RunResult played =
        Tablefoot("--headless --seed 11 --data-dir " + Data() + " --input " +
                  (dir / "script.jsonl").string() + " --record " + (dir / "rec.jsonl").string());
    ASSERT_EQ(played.exitCode, 0) << played.err;
    // `levelId` counts from zero, so 1 is level 2. Without this check a recording in which the
    // window press did nothing could still replay equally.
    ASSERT_NE(played.out.find("\"levelId\":1"), std::string::npos)
        << "the press did not start level 2: " << played.out;
    const std::string rec = ReadFile(dir / "rec.jsonl");
    // The length in the header is the one the run worked out: the last event at frame 370 plus 120
    // frames gives 490.
    EXPECT_EQ(
        rec.rfind(
            "{\"recording\":\"0.2.0\",\"seed\":11,\"width\":540,\"height\":960,\"dpi\":96.0,\"frames\":490,",
            0),
        0u)
        << rec;
    EXPECT_NE(rec.find("{\"frame\":300,\"press\":\"winView/next\"}"), std::string::npos) << rec;
    ExpectReplays(dir / "rec.jsonl", played.out);
}

TEST_F(ReplayTest, AGameOfTheBuiltInPlayerReplaysWithoutIt) {
    // Size and dpi differ from the 540 by 960 at 96 of the scripted recording, and the replay does
    // not repeat them, so they must survive in the header.
    const RunResult played = Tablefoot(
        "--headless --autoplay --frames 1500 --seed 7 --width 600 --height 900 --dpi 160 "
        "--data-dir " +
        Data() + " --record " + (dir / "auto.jsonl").string());
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const std::string rec = ReadFile(dir / "auto.jsonl");
    // The recording must contain a window press, so that the player's button use is replayed along
    // with its kicks.
    ASSERT_NE(rec.find("\"press\":\"winView/next\""), std::string::npos)
        << "the player won nothing: " << played.out;
    ExpectReplays(dir / "auto.jsonl", played.out);
}

TEST_F(ReplayTest, ARecordingMadeInTheWindowReplaysHeadless) {
    const RunResult played = Tablefoot(
        "--autoplay --frames 900 --seed 3 --data-dir " + Data() + " --record " + (dir / "win.jsonl").string(),
        "SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=2");
    ASSERT_EQ(played.exitCode, 0) << played.err;
    const RunResult replayed =
        Tablefoot("--headless --data-dir " + Data() + " --input " + (dir / "win.jsonl").string());
    EXPECT_EQ(replayed.out, played.out);
}

TEST_F(ReplayTest, TheCommandLineOverridesTheHeaderAndOtherAssetsAreWarnedOf) {
    WriteFile(dir / "rec.jsonl",
              "{\"recording\":\"0.2.0\",\"seed\":4,\"width\":540,\"height\":960,\"dpi\":96.0,\"frames\":50,"
              "\"assets\":\"0000000000000000\"}\n"
              "{\"frame\":30,\"pointer\":\"down\",\"x\":270,\"y\":300}\n");
    const RunResult fromHeader =
        Tablefoot("--headless --data-dir " + Data() + " --input " + (dir / "rec.jsonl").string());
    ASSERT_EQ(fromHeader.exitCode, 0) << fromHeader.err;
    // The header's 50 is used here; counted from the event at frame 30, the length would be 150.
    EXPECT_NE(fromHeader.out.find("{\"frames\":50,"), std::string::npos) << fromHeader.out;
    // Other assets only cause a warning: the run still finishes with exit code 0.
    EXPECT_NE(fromHeader.err.find("was made with other assets"), std::string::npos) << fromHeader.err;
    const RunResult overridden =
        Tablefoot("--headless --frames 20 --data-dir " + Data() + " --input " + (dir / "rec.jsonl").string());
    EXPECT_NE(overridden.out.find("{\"frames\":20,"), std::string::npos) << overridden.out;
}

}  // namespace
