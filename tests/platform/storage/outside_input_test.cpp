// The data folder against what others may put in it: links, folders and pipes in a file's
// place, kept copies of damaged files, a second game, and a crash's leftovers.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include "platform/storage/preference_store.h"
#include "platform/storage/storage.h"
#include "support/log_capture.h"
#include "support/scratch_folder.h"
#include "support/storage_fault.h"

namespace fs = std::filesystem;

namespace {

TEST(OutsideInputTest, ADataFileLargerThanAskedForIsRefusedUnread) {
    ScratchFolder dir;
    WriteFile(dir / "small", "12345");
    // The limit is inclusive: the file's five bytes pass a limit of 5 and are refused at 4.
    EXPECT_EQ(*platform::Storage::ReadDataFile(dir / "small", 5), "12345");
    EXPECT_FALSE(platform::Storage::ReadDataFile(dir / "small", 4));
    // Refused before a byte of it is read.
    WriteFile(dir / "huge", "");
    // Growing the empty file by resize gives 2 MiB, or 2097152 bytes, twice the limit of 1 << 20 =
    // 1048576, without building that content in memory.
    fs::resize_file(dir / "huge", uintmax_t{2} << 20);
    const auto huge = platform::Storage::ReadDataFile(dir / "huge", 1 << 20);
    ASSERT_FALSE(huge);
    EXPECT_NE(huge.Error().find("larger than 1048576 bytes"), std::string::npos) << huge.Error();
}

TEST(OutsideInputTest, DataFilesAreReadOnlyWhenTheyAreRegularFilesAndNoLinks) {
    ScratchFolder dir;
    WriteFile(dir / "elsewhere", "secret");
    // The link leads to a readable regular file, so the only ground for refusing it is that it is
    // a link.
    fs::create_symlink(dir / "elsewhere", dir / "Saves.dat");
    fs::create_directory(dir / "folder");
#ifdef __EMSCRIPTEN__
    // Node's file system under emscripten knows no pipes; the browser's holds none.
    const char* inTheWay[] = {"folder"};
#else
    // Nothing opens the pipe's other end, so an ordinary blocking open for reading would wait
    // forever.
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const char* inTheWay[] = {"folder", "pipe"};
#endif

    const auto link = platform::Storage::ReadDataFile(dir / "Saves.dat");
    ASSERT_FALSE(link);
    EXPECT_NE(link.Error().find("symbolic link"), std::string::npos) << link.Error();
    EXPECT_TRUE(platform::Storage::ReadAll(dir / "Saves.dat")) << "other files may be links";
    // These go through ReadAll, the reader that accepts links, so the demand for a regular file
    // holds there too and not just in ReadDataFile.
    for (const char* name : inTheWay) {
        const auto read = platform::Storage::ReadAll(dir / name);  // a pipe must not hang the game
        ASSERT_FALSE(read) << name;
        EXPECT_NE(read.Error().find("not a regular file"), std::string::npos) << read.Error();
    }
    EXPECT_TRUE(platform::Storage::Exists(dir / "Saves.dat"));
    // With its target gone the link dangles. A check that follows links, such as fs::exists, would
    // now answer false, so Exists has to look at the link itself.
    fs::remove(dir / "elsewhere");
    EXPECT_TRUE(platform::Storage::Exists(dir / "Saves.dat"))
        << "a dangling link is still something in the way";
}

TEST(OutsideInputTest, NothingIsWrittenThroughALink) {
    ScratchFolder dir;
    WriteFile(dir / "elsewhere", "secret");
    fs::create_symlink(dir / "elsewhere", dir / "Saves.dat");
    // Both links share one target, so the single content check below covers replacing and
    // appending alike.
    fs::create_symlink(dir / "elsewhere", dir / "analytics.jsonl");
    const platform::IoStatus replaced = platform::Storage::AtomicReplace(dir / "Saves.dat", "new");
    EXPECT_FALSE(replaced);
    EXPECT_NE(replaced.error.find("symbolic link"), std::string::npos) << replaced.error;
    EXPECT_FALSE(platform::Storage::Append(dir / "analytics.jsonl", "line\n"));
    EXPECT_EQ(ReadFile(dir / "elsewhere"), "secret");
    // A rename onto this path would swap the link for a regular file and leave "elsewhere" intact,
    // so the content check alone would not notice it.
    EXPECT_TRUE(fs::is_symlink(dir / "Saves.dat"));
}

TEST(OutsideInputTest, MovingAsideNeverReplacesAnEarlierKeptCopy) {
    ScratchFolder dir;
    const fs::path save = dir / "Saves.dat";
    const char* expected[] = {"Saves.dat.corrupt", "Saves.dat.corrupt.2", "Saves.dat.corrupt.3"};
    for (int i = 0; i < 3; ++i) {
        // Each round writes different bytes, so the last loop can tell a kept copy from one that a
        // later round overwrote.
        WriteFile(save, "broken " + std::to_string(i));
        const auto aside = platform::Storage::MoveAside(save);
        ASSERT_TRUE(aside) << aside.Error();
        EXPECT_EQ(aside->filename(), expected[i]);
        // The file is moved, not copied: its name is free again for the next save.
        EXPECT_FALSE(fs::exists(save));
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(dir / expected[i]), "broken " + std::to_string(i));
}

TEST(OutsideInputTest, OneGameAtATimeOnAFolder) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "emscripten's flock always succeeds: the browser build has no folder lock";
#endif
    ScratchFolder dir;
    {
        auto first = platform::Storage::LockFolder(dir.Path());
        ASSERT_TRUE(first) << first.Error();
        // Both attempts come from one process, so the lock must conflict there too, as flock does
        // between separately opened descriptors. The refusal comes back at once instead of waiting
        // for the first holder.
        const auto second = platform::Storage::LockFolder(dir.Path());
        ASSERT_FALSE(second);
        EXPECT_NE(second.Error().find("another game is using the data folder"), std::string::npos)
            << second.Error();
    }
    // The first lock went with its block. This one is a temporary and is released at the end of
    // the statement.
    EXPECT_TRUE(platform::Storage::LockFolder(dir.Path())) << "released with its holder";
    EXPECT_FALSE(platform::Storage::LockFolder(dir / "missing"));
}

TEST(OutsideInputTest, ACrashsTemporaryFilesGoAndNothingElse) {
    ScratchFolder dir;
    WriteFile(dir / ".Saves.dat.4242-1.tmp", "half a save");
    WriteFile(dir / ".prefs.json.4242-7.tmp", "{");
    WriteFile(dir / "Saves.dat", "{}");
    // The suffix alone must not condemn a file: this name lacks the leading dot and the number
    // that the two leftovers above carry.
    WriteFile(dir / "notes.tmp", "mine");
    EXPECT_EQ(platform::Storage::RemoveStaleTemporaries(dir.Path()), 2);
    EXPECT_FALSE(fs::exists(dir / ".Saves.dat.4242-1.tmp"));
    EXPECT_FALSE(fs::exists(dir / ".prefs.json.4242-7.tmp"));
    EXPECT_TRUE(fs::exists(dir / "Saves.dat"));
    EXPECT_TRUE(fs::exists(dir / "notes.tmp"));
}

// Members are destroyed in reverse order, so dir goes before prefs. Closing in TearDown ends the
// store's use of the file while the folder is still there.
class PrefsOutsideInputTest : public ::testing::Test {
protected:
    platform::PreferenceStore prefs;
    void TearDown() override { prefs.Close(); }
    ScratchFolder dir;
    fs::path file = dir / "prefs.json";
};

TEST_F(PrefsOutsideInputTest, AnUnreadablePrefsFileIsMovedAsideBeforeTheFirstWrite) {
    // A folder and a link in the file's place; an earlier kept copy already there.
    WriteFile(dir / "prefs.json.corrupt", "kept before");
    WriteFile(dir / "elsewhere", "secret");
    // The order fixes the names checked at the end: ".corrupt" is taken, so the folder becomes
    // ".corrupt.2" and the link ".corrupt.3".
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "link" : "folder");
        if (link)
            fs::create_symlink(dir / "elsewhere", file);
        else
            fs::create_directory(file);
        // A fresh capture on each pass keeps the count at one warning per opening.
        LogCapture log;
        prefs.Open(file);
        EXPECT_EQ(log.warnings.size(), 1u);
        prefs.SetInt("generatedLevel", 3);
        EXPECT_NE(ReadFile(file).find("\"generatedLevel\": 3"), std::string::npos) << ReadFile(file);
        prefs.Close();
        // The write left a regular file here; it must go, or create_symlink would fail on the next
        // pass.
        fs::remove(file);
    }
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), "kept before");
    EXPECT_TRUE(fs::is_directory(dir / "prefs.json.corrupt.2"));
    // The link itself was moved. Its target keeps its place and its bytes.
    EXPECT_TRUE(fs::is_symlink(dir / "prefs.json.corrupt.3"));
    EXPECT_EQ(ReadFile(dir / "elsewhere"), "secret");
}

TEST_F(PrefsOutsideInputTest, WhenMovingAsideFailsNothingIsWrittenAndItSaysSo) {
    WriteFile(file, "{ broken");
    prefs.Open(file);
    // The rename step fails with EROFS for as long as this object lives; the optional lets the
    // test end the fault midway with reset().
    std::optional<StorageFault> fault(std::in_place, WriteFault{WriteStep::Rename, 0, EROFS});
    // Capturing starts after Open, so the warning about the damaged file is not counted below.
    LogCapture log;
    prefs.SetInt("generatedLevel", 3);
    fault.reset();
    // The fault is over, yet this change neither writes nor warns again: after one failed move the
    // damaged file stays in place and the store carries on in memory.
    prefs.SetInt("generatedLevel", 4);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("not saved"), std::string::npos) << log.warnings[0];
    EXPECT_EQ(ReadFile(file), "{ broken");
    EXPECT_EQ(prefs.GetInt("generatedLevel"), 4) << "play goes on from memory";
}

}  // namespace
