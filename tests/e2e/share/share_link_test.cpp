// A won attempt made into a link by one run and watched by another: the same result line, and
// nothing of the viewer's read, written or left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "flow/share/attempt_link.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

struct RunResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

/// Every file under a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        files[fs::relative(it->path(), folder).string()] =
            it->is_regular_file() ? ReadFile(it->path()) : "<dir>";
    return files;
}

class ShareLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(viewer / "tablefoot");
        fs::create_directories(tmp);
        // A viewer well on in the game, with a save and preferences of their own.
        WriteFile(viewer / "tablefoot" / "Saves.dat",
                  "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":7,\"Coins\":31,\"KickPowerLevel\":1}}");
        WriteFile(viewer / "tablefoot" / "prefs.json", "{\"aimSensitivity\":\"fast\"}");
        WriteFile(
            viewer / "tablefoot" / "daily.json",
            "{\"version\":1,\"day\":\"2027-01-02\",\"attempts\":2,\"lastWon\":\"2027-01-02\",\"streak\":3}");
    }

    /// The game with `args`, as the viewer: their data folder is the default one.
    RunResult Tablefoot(const std::string& args) {
        const fs::path out = dir / "stdout", err = dir / "stderr";
        const std::string cmd = "XDG_DATA_HOME='" + viewer.string() + "' TMPDIR='" + tmp.string() + "' " +
                                std::string(TABLEFOOT_BINARY) + " " + args + " >" + out.string() + " 2>" +
                                err.string();
        RunResult r;
        const int status = std::system(cmd.c_str());
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadFile(out);
        r.err = ReadFile(err);
        return r;
    }

    /// The link of the built-in player's win of `level`, and the result line of that attempt.
    std::pair<std::string, std::string> Win(int level) {
        const fs::path data = dir / ("made-" + std::to_string(level));
        const fs::path link = dir / ("link-" + std::to_string(level));
        const RunResult made = Tablefoot("--headless --attempt --level " + std::to_string(level) +
                                         " --data-dir " + data.string() + " --share-last " + link.string());
        EXPECT_EQ(made.exitCode, 0) << made.err;
        std::string text = ReadFile(link);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        return {text, made.out};
    }

    ScratchFolder scratch;
    const fs::path& dir = scratch.Path();
    const fs::path viewer = dir / "viewer";
    const fs::path tmp = dir / "tmp";
};

TEST_F(ShareLinkTest, AWatchedWinPrintsTheLineOfTheAttemptThatMadeItAndTouchesNothing) {
    const auto before = Snapshot(viewer);
    // A first level, and one with coins and a second kick.
    for (int level : {0, 12}) {
        const auto [link, line] = Win(level);
        ASSERT_NE(link.find("#r="), std::string::npos) << link;
        EXPECT_LT(link.size(), 300u);
        // Shared again from the watch, the attempt makes the very same link.
        const fs::path again = dir / ("again-" + std::to_string(level));
        const RunResult watched =
            Tablefoot("--headless --watch '" + link + "' --share-last " + again.string());
        EXPECT_EQ(watched.exitCode, 0) << watched.err;
        EXPECT_EQ(watched.out, line);
        EXPECT_EQ(ReadFile(again), link + "\n");
        EXPECT_NE(line.find("\"attempt\":\"won\""), std::string::npos) << line;
    }
    EXPECT_EQ(Snapshot(viewer), before);
    // The watch's own folder goes with it.
    EXPECT_TRUE(Snapshot(tmp).empty());
}

TEST_F(ShareLinkTest, ADailyWinsLinkReplaysTheDailyLayout) {
    // A daily level is no level of the catalogue: the link carries its layout's seed.
    const fs::path link = dir / "daily-link";
    const RunResult made = Tablefoot("--headless --attempt --daily-seed 12 --data-dir " +
                                     (dir / "daily").string() + " --share-last " + link.string());
    ASSERT_EQ(made.exitCode, 0) << made.err;
    std::string text = ReadFile(link);
    text.pop_back();
    auto decoded = DecodeAttemptLink(text);
    ASSERT_TRUE(decoded) << decoded.Error();
    EXPECT_EQ(decoded->dailySeed, 12);
    const RunResult watched = Tablefoot("--headless --watch '" + text + "'");
    EXPECT_EQ(watched.exitCode, 0) << watched.err;
    EXPECT_EQ(watched.out, made.out);
}

TEST_F(ShareLinkTest, AWinDeepInARunReplaysFromItsLevelsStartAlone) {
    // Seed 4 ends its 20,000 frames on a generated level won at its second try, whose layout
    // the first try drew; seed 1 on a level won at once after sixty others.
    for (const char* seed : {"4", "1"}) {
        const fs::path link = dir / (std::string("run-") + seed);
        const RunResult run =
            Tablefoot(std::string("--headless --autoplay --frames 20000 --seed ") + seed + " --data-dir " +
                      (dir / (std::string("data-") + seed)).string() + " --share-last " + link.string());
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::string text = ReadFile(link);
        text.pop_back();
        // Exit 0: the goal came at the recorded frame with the table as the run had it.
        const RunResult watched = Tablefoot("--headless --watch '" + text + "'");
        EXPECT_EQ(watched.exitCode, 0) << seed << ": " << watched.err;
        EXPECT_NE(watched.out.find("\"attempt\":\"won\""), std::string::npos) << watched.out;
    }
}

TEST_F(ShareLinkTest, ABadLinkGetsOneSentenceAndChangesNothing) {
    const std::string good = Win(0).first;
    auto link = DecodeAttemptLink(good);
    ASSERT_TRUE(link) << link.Error();
    AttemptLink older = *link;
    older.version = "0.0.1";
    AttemptLink otherAssets = *link;
    otherAssets.assets = "0000000000000000";
    std::string oneByte = good;
    oneByte[good.size() - 10] = oneByte[good.size() - 10] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() - 9), "damaged or cut short"},
        {"one byte changed", oneByte, "damaged or cut short"},
        {"another build", "#r=" + *EncodeAttemptLink(older), "made with tablefoot 0.0.1"},
        {"other assets", "#r=" + *EncodeAttemptLink(otherAssets), "other game content"},
        {"100 kB", std::string(100 * 1024, 'A'), "too long"},
        {"not base64", "#r=%%%", "not a tablefoot replay link"},
    };
    const auto before = Snapshot(viewer);
    for (const Case& c : cases) {
        const RunResult r = Tablefoot("--headless --watch '" + c.text + "'");
        EXPECT_EQ(r.exitCode, 2) << c.what;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << c.what << ": one line, " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.what;
    }
    EXPECT_EQ(Snapshot(viewer), before);
    EXPECT_TRUE(Snapshot(tmp).empty());
}

}  // namespace
