// Every path the command line names is checked before the game starts.
#include "app/preflight.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/options.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Takes one set of arguments through the same two stages in turn, parsing and then the path
// checks, and returns the first complaint or an empty text when both pass. A parser complaint gets
// the "parse: " prefix, so a failing case shows which stage refused it. The arguments come in by
// value because the program name is put in front of them here.
std::string Check(std::vector<std::string> args) {
    // Slot 0 of an argument vector is the program's own name, so the caller's first option has to
    // land in slot 1.
    args.insert(args.begin(), "tablefoot");
    std::vector<const char*> argv;
    // The pointers borrow from the strings in args, so args must not grow or change after this
    // loop, and the loop variable must stay a reference: pointers into a copy would dangle.
    for (const std::string& a : args) argv.push_back(a.c_str());
    ParsedOptions parsed = ParseOptions(static_cast<int>(argv.size()), argv.data());
    if (!parsed.error.empty()) return "parse: " + parsed.error;
    return Preflight(parsed.options);
}

TEST(PreflightTest, RefusesPathsThatWouldFailLaterWithOneLine) {
    ScratchFolder dir;
    const std::string d = dir.Path().string();
    WriteFile(dir / "afile", "x");
    WriteFile(dir / "bad.jsonl", "{\"frame\":1,\"key\":\"C\"}\n{\"recording\":\"0.2.0\"}\n");
    // A press of a button the game does not have would be dropped in silence half-way.
    WriteFile(dir / "foo.jsonl", "{\"frame\":1,\"key\":\"C\"}\n\n{\"frame\":9,\"press\":\"foo/bar\"}\n");
    // The first button exists and the second does not. The frames also run backwards, 3 and then
    // 2, yet the text expected below is the one about the button.
    WriteFile(dir / "gone.jsonl",
              "{\"frame\":3,\"press\":\"winView/next\"}\n{\"frame\":2,\"press\":\"gameView/next\"}\n");
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--record", d + "/missing/rec.jsonl"}, "--record: no folder"},
        {{"--record", d}, "is a folder"},
        {{"--events", d + "/missing/ev.jsonl"}, "--events: no folder"},
        {{"--screenshot", "5:" + d + "/missing/x.png"}, "--screenshot: no folder"},
        {{"--frames", "10", "--screenshot", "11:" + d + "/x.png"}, "frame 11 is beyond --frames 10"},
        {{"--data-dir", d + "/afile"}, "--data-dir: " + d + "/afile is not a folder"},
        {{"--data-dir", d + "/afile/below"}, "is not a folder"},
        {{"--validate-levels", "--out", d + "/afile"}, "--out:"},
        {{"--assets", d + "/missing"}, "--assets:"},
        {{"--input", d + "/bad.jsonl"}, "--input: " + d + "/bad.jsonl: line 2"},
        {{"--input", d + "/none.jsonl"}, "none.jsonl"},
        {{"--input", d + "/foo.jsonl"},
         "--input: " + d + "/foo.jsonl: line 3: no button \"foo/bar\" in the game"},
        {{"--input", d + "/gone.jsonl"}, "line 2: no button \"gameView/next\""},
    };
    // The second check holds the refusal to a single line, whatever path or button name it quotes.
    for (const auto& c : cases) {
        const std::string why = Check(c.args);
        EXPECT_NE(why.find(c.says), std::string::npos) << c.args[0] << ": '" << why << "'";
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
    }
    // What is fine passes: a new data folder under a writable one, a screenshot at the last frame.
    EXPECT_EQ(Check({"--data-dir",
                     d + "/new/data",
                     "--frames",
                     "10",
                     "--screenshot",
                     "10:" + d + "/x.png",
                     "--record",
                     d + "/r.jsonl",
                     "--validate-levels",
                     "--out",
                     d + "/out"}),
              "");
}

// Output paths are looked at themselves (lstat): a link is never followed, and no output lands
// on a file the game keeps in its data folder, whichever way the path is spelled.
TEST(PreflightTest, RefusesOutputPathsThatAreLinksFoldersOrTheGamesOwnFiles) {
    ScratchFolder dir;
    const std::string d = dir.Path().string();
    const std::string data = d + "/data";
    fs::create_directory(data);
    // The content is read back at the end of the test, which shows that no check wrote through one
    // of the links.
    WriteFile(dir / "target", "kept");
    fs::create_symlink(dir / "target", dir / "link");
    // The link's target does not exist. A check that followed links would find nothing there and
    // take the path for a new file, so this case needs the link itself to be looked at.
    fs::create_symlink(dir / "nowhere", dir / "dangling");
    fs::create_directory(dir / "out");
    // Here the folder is a real one and only the file to be written inside it is a link, so
    // checking the --out folder alone would not be enough.
    fs::create_symlink(dir / "target", dir / "out" / "levels.csv");
    fs::create_directory_symlink(dir / "out", dir / "outlink");
    const std::string link = d + "/link";
    // The own-file rows cover a plain name, a numbered .corrupt copy and a path that reaches the
    // data folder through "out/..", so comparing the spelled text with the folder's path would
    // miss one of them.
    const struct {
        std::vector<std::string> args;
        std::string says;
    } cases[] = {
        {{"--record", link}, "--record: " + link + " is a symbolic link"},
        {{"--record", d + "/dangling"}, "--record: " + d + "/dangling is a symbolic link"},
        {{"--events", link, "--level", "5"}, "--events: " + link + " is a symbolic link"},
        {{"--screenshot", "5:" + link}, "--screenshot: " + link + " is a symbolic link"},
        {{"--events", d + "/out"}, "is a folder"},
        {{"--events", "/dev/null"}, "--events: /dev/null is not a regular file"},
        {{"--events", data + "/Saves.dat"},
         "--events: " + data + "/Saves.dat is one of the game's own files"},
        {{"--record", d + "/out/../data/prefs.json"}, "is one of the game's own files in the data folder"},
        {{"--record", data + "/Saves.dat.corrupt.2"}, "is one of the game's own files"},
        {{"--screenshot", "1:" + data + "/analytics.jsonl"}, "is one of the game's own files"},
        {{"--record", data + "/bests.json"}, "is one of the game's own files"},
        {{"--validate-levels", "--out", d + "/outlink"}, "--out: " + d + "/outlink is a symbolic link"},
        {{"--validate-levels", "--out", d + "/out"}, "--out: " + d + "/out/levels.csv is a symbolic link"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // The own-file rule depends on which folder holds the game's data, so that folder is named
        // in each case, after the options under test.
        args.insert(args.end(), {"--data-dir", data});
        const std::string why = Check(args);
        EXPECT_NE(why.find(c.says), std::string::npos) << c.args[1] << ": '" << why << "'";
    }
    // The data folder's other names are anyone's.
    EXPECT_EQ(Check({"--data-dir", data, "--events", data + "/events.jsonl"}), "");
    // The refusals above must leave the linked file as it was.
    EXPECT_EQ(ReadFile(dir / "target"), "kept");
}

TEST(PreflightTest, RefusesAFolderItCannotWriteInto) {
    // Permission bits do not stop root, so as root the folder below would accept files and the
    // expectations would fail for no fault of the checks.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    ScratchFolder dir;
    fs::create_directory(dir / "ro");
    ::chmod((dir / "ro").c_str(), 0555);
    // With mode 0555 the folder can be listed and entered but takes no new entries; the folder
    // exists, so only a test of write permission can refuse it.
    EXPECT_NE(Check({"--validate-levels", "--out", (dir / "ro").string()}).find("cannot write"),
              std::string::npos);
    // The data folder does not exist yet, so the answer has to come from its parent, which is
    // read-only.
    EXPECT_NE(Check({"--data-dir", (dir / "ro" / "data").string()}).find("not writable"), std::string::npos);
    EXPECT_NE(Check({"--record", (dir / "ro" / "r.jsonl").string()}).find("cannot write"), std::string::npos);
    ::chmod((dir / "ro").c_str(), 0755);
}

TEST(PreflightTest, ARecordingsHeaderFillsWhatTheCommandLineLeftOut) {
    ScratchFolder dir;
    WriteFile(
        dir / "rec.jsonl",
        "{\"recording\":\"0.2.0\",\"seed\":9,\"width\":600,\"height\":800,\"dpi\":200.0,\"frames\":77}\n");
    const std::string rec = (dir / "rec.jsonl").string();
    const char* argvHeader[] = {"tablefoot", "--input", rec.c_str()};
    // Preflight reads the recording's header and writes into the options it is given, so the
    // values are looked at only after it has returned an empty text.
    Options fromHeader = ParseOptions(3, argvHeader).options;
    ASSERT_EQ(Preflight(fromHeader), "");
    EXPECT_EQ(fromHeader.seed, 9u);
    EXPECT_EQ(fromHeader.width, 600);
    EXPECT_EQ(fromHeader.height, 800);
    EXPECT_EQ(fromHeader.dpi, 200.0f);
    EXPECT_EQ(fromHeader.frames, 77);
    // A seed of 0 is given on purpose: it must win over the header's 9, so "left out" cannot be
    // judged by the value being zero. Height is not given, so the header's 800 still fills it
    // beside the command line's width of 540.
    const char* argvOwn[] = {
        "tablefoot", "--input", rec.c_str(), "--seed", "0", "--width", "540", "--frames", "5"};
    Options own = ParseOptions(9, argvOwn).options;
    ASSERT_EQ(Preflight(own), "");
    EXPECT_EQ(own.seed, 0u);
    EXPECT_EQ(own.width, 540);
    EXPECT_EQ(own.height, 800);
    EXPECT_EQ(own.frames, 5);
}

}  // namespace
