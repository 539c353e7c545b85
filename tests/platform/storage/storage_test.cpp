/*
 * Checks Storage's file operations on real files in scratch folders, and the rule by which a Scene
 * picks its data folder. Results come back as an Expected or an IoStatus, which test true on
 * success and otherwise carry an error text with the system's reason. The atomic replace tests
 * make one chosen step fail, then look at the target's bytes and at the folder's listing, so that
 * both a damaged old file and a leftover temporary file would show. A failure up to the rename
 * keeps the old content; one after it finds the new content already in place.
 */
#include "platform/storage/storage.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "support/scratch_folder.h"
#include "support/storage_fault.h"

namespace fs = std::filesystem;

namespace {

// Names of everything directly in the folder, sorted because directory_iterator promises no order.
// Names with a leading dot are included, so a hidden temporary file left behind would show.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// Sets or unsets one environment variable for one scope.
class EnvScope {
public:
    // Copies the old value, since the pointer from getenv may not survive the setenv that follows.
    // A null value unsets the variable, while "" sets it to empty. The name is kept as a bare
    // pointer and must outlive the scope, as a literal does.
    EnvScope(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    // Puts back exactly what was there: a variable that was unset is unset again, not left empty.
    ~EnvScope() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    // Holds nothing if the variable was unset, which differs from having been set to an empty
    // text.
    std::optional<std::string> old_;
};

}  // namespace

// --- Data folder -------------------------------------------------------------------------------

struct DataFolderCase {
    const char* chosen;  // the scene's SetDataFolder, or nullptr
    const char* xdg;     // XDG_DATA_HOME, or nullptr for unset
    const char* expected;
};

// One run per DataFolderCase, each with its own environment and its own scene.
class DataFolderTest : public testing::TestWithParam<DataFolderCase> {};

TEST_P(DataFolderTest, FollowsOptionThenXdgThenHome) {
    const DataFolderCase& c = GetParam();
    // A fixed HOME makes the expected paths the same on any machine.
    EnvScope home("HOME", "/home/player");
    EnvScope xdg("XDG_DATA_HOME", c.xdg);
    platform::Scene scene;
    if (c.chosen) scene.SetDataFolder(c.chosen);
    EXPECT_EQ(scene.DataFolder(), fs::path(c.expected));
    if (!c.chosen) {
        // DefaultDataFolder knows the environment but no scene, so the two can be compared only
        // when the scene has chosen nothing.
        EXPECT_EQ(platform::Storage::DefaultDataFolder(), fs::path(c.expected));
    }
}

// A chosen folder is used as it stands, while "tablefoot" is added below the XDG and home folders.
// An empty or relative XDG_DATA_HOME counts as unset and falls through to HOME.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    DataFolderTest,
    testing::Values(DataFolderCase{"/srv/run1", "/xdg", "/srv/run1"},
                    DataFolderCase{nullptr, "/xdg", "/xdg/tablefoot"},
                    DataFolderCase{nullptr, nullptr, "/home/player/.local/share/tablefoot"},
                    DataFolderCase{nullptr, "", "/home/player/.local/share/tablefoot"},
                    DataFolderCase{nullptr, "relative/xdg", "/home/player/.local/share/tablefoot"}));

// TEST_F on the parameterised fixture runs once and without a parameter, so GetParam must not be
// called here.
TEST_F(DataFolderTest, EmptyPathRestoresTheDefaultAndScenesKeepTheirOwn) {
    EnvScope xdg("XDG_DATA_HOME", "/xdg");
    platform::Scene scene, other;
    scene.SetDataFolder("/srv/run1");
    other.SetDataFolder("/srv/run2");
    EXPECT_EQ(scene.DataFolder(), fs::path("/srv/run1"));
    scene.SetDataFolder({});
    EXPECT_EQ(scene.DataFolder(), fs::path("/xdg/tablefoot"));
    EXPECT_EQ(other.DataFolder(), fs::path("/srv/run2"));
}

// --- Read, test, delete, create ----------------------------------------------------------------

TEST(StorageRead, ReturnsEveryByteExactly) {
    ScratchFolder dir;
    // The explicit length of 6 is needed: built from the literal alone, the string would end at
    // the zero byte after "a".
    std::string bytes = std::string("a\0b\xff\r\n", 6);
    bytes += std::string(40000, 'x');  // longer than one read
    WriteFile(dir / "f", bytes);
    const platform::Expected<std::string> read = platform::Storage::ReadAll(dir / "f");
    ASSERT_TRUE(read) << read.Error();
    EXPECT_EQ(*read, bytes);
}

TEST(StorageRead, EmptyFileIsEmptyText) {
    ScratchFolder dir;
    WriteFile(dir / "f", "");
    const platform::Expected<std::string> read = platform::Storage::ReadAll(dir / "f");
    // An empty file must count as a success. Mistaking empty text for a failure would make it look
    // like a missing file.
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, "");
}

TEST(StorageRead, FailureNamesThePathAndTheReason) {
    ScratchFolder dir;
    const platform::Expected<std::string> missing = platform::Storage::ReadAll(dir / "nothing");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.Error().find((dir / "nothing").string()), std::string::npos) << missing.Error();
    EXPECT_NE(missing.Error().find("No such file or directory"), std::string::npos) << missing.Error();

    // A folder can exist and still not be read as a file, so this failure has a reason of its own.
    const platform::Expected<std::string> folder = platform::Storage::ReadAll(dir.Path());
    ASSERT_FALSE(folder);
    EXPECT_NE(folder.Error().find("Is a directory"), std::string::npos) << folder.Error();
}

TEST(StorageFiles, ExistsAndDelete) {
    ScratchFolder dir;
    WriteFile(dir / "f", "x");
    EXPECT_TRUE(platform::Storage::Exists(dir / "f"));
    EXPECT_TRUE(platform::Storage::Delete(dir / "f"));
    EXPECT_FALSE(platform::Storage::Exists(dir / "f"));
    EXPECT_TRUE(platform::Storage::Delete(dir / "f")) << "deleting a missing file is fine";

    fs::create_directory(dir / "full");
    WriteFile(dir / "full" / "g", "y");
    // Delete does not empty a folder first: one with something in it is refused and its content
    // stays.
    const platform::IoStatus refused = platform::Storage::Delete(dir / "full");
    EXPECT_FALSE(refused);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_TRUE(platform::Storage::Exists(dir / "full" / "g"));
}

TEST(StorageFiles, CreateDirectories) {
    ScratchFolder dir;
    EXPECT_TRUE(platform::Storage::CreateDirectories(dir / "a" / "b" / "c"));
    EXPECT_TRUE(fs::is_directory(dir / "a" / "b" / "c"));
    EXPECT_TRUE(platform::Storage::CreateDirectories(dir / "a" / "b")) << "an existing folder is fine";
    // An empty path is what a bare file name gives as its parent, so callers may pass that on
    // without a check.
    EXPECT_TRUE(platform::Storage::CreateDirectories({})) << "no folder part, nothing to do";

    WriteFile(dir / "file", "x");
    // The name exists but is a regular file, so "already there" is not enough for success; nor can
    // a folder be made beneath it.
    EXPECT_FALSE(platform::Storage::CreateDirectories(dir / "file"));
    EXPECT_FALSE(platform::Storage::CreateDirectories(dir / "file" / "below"));
    EXPECT_EQ(ReadFile(dir / "file"), "x");
}

TEST(StorageFiles, RenameReplacesTheTarget) {
    ScratchFolder dir;
    WriteFile(dir / "a", "new");
    WriteFile(dir / "b", "old");
    EXPECT_TRUE(platform::Storage::Rename(dir / "a", dir / "b"));
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"b"});
    EXPECT_EQ(ReadFile(dir / "b"), "new");
    // The first rename used up "a", so this one fails for want of a source.
    EXPECT_FALSE(platform::Storage::Rename(dir / "a", dir / "c"));
}

// --- Atomic replace -----------------------------------------------------------------------------

TEST(AtomicReplace, CreatesAndReplacesWholeContent) {
    ScratchFolder dir;
    const fs::path file = dir / "Saves.dat";
    ASSERT_TRUE(platform::Storage::AtomicReplace(file, "a much longer first content"));
    EXPECT_EQ(ReadFile(file), "a much longer first content");
    // Shorter than the first content on purpose: overwriting in place without truncating would
    // leave the old tail behind.
    ASSERT_TRUE(platform::Storage::AtomicReplace(file, "short"));
    EXPECT_EQ(ReadFile(file), "short") << "no tail of the old content";
    ASSERT_TRUE(platform::Storage::AtomicReplace(file, ""));
    EXPECT_EQ(ReadFile(file), "");
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"Saves.dat"}) << "no temporary file left";
}

TEST(AtomicReplace, KeepsThePermissionsOfTheOldFile) {
    ScratchFolder dir;
    const fs::path file = dir / "f";
    WriteFile(file, "old");
    ::chmod(file.c_str(), 0640);
    // The new bytes arrive in another file that takes the old one's name, so the old mode has to
    // be carried over or the replacement would change who can read the file.
    ASSERT_TRUE(platform::Storage::AtomicReplace(file, "new"));
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // st_mode also holds the file type; the mask leaves just the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(AtomicReplace, MissingFolderFailsAndCreatesNothing) {
    ScratchFolder dir;
    // AtomicReplace does not create the folder for its target; a caller that needs it must call
    // CreateDirectories first.
    const platform::IoStatus s = platform::Storage::AtomicReplace(dir / "none" / "f", "x");
    EXPECT_FALSE(s);
    EXPECT_NE(s.error.find("No such file or directory"), std::string::npos) << s.error;
    EXPECT_TRUE(Listing(dir.Path()).empty());
}

TEST(AtomicReplace, AFolderInTheWayIsLeftAlone) {
    ScratchFolder dir;
    fs::create_directory(dir / "f");
    WriteFile(dir / "f" / "inside", "kept");
    EXPECT_FALSE(platform::Storage::AtomicReplace(dir / "f", "x"));
    // The listing also shows that the refused attempt left no temporary file beside the folder.
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"f"});
    EXPECT_EQ(ReadFile(dir / "f" / "inside"), "kept");
}

struct FaultCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    WriteFault fault;  // its errno's text must reach the result
};

class AtomicReplaceFault : public testing::TestWithParam<FaultCase> {};

TEST_P(AtomicReplaceFault, OldBytesSurviveAndTheTemporaryFileIsRemoved) {
    ScratchFolder dir;
    const fs::path file = dir / "Saves.dat";
    WriteFile(file, "previous bytes");
    platform::IoStatus s;
    {
        // The fault ends with this block, so the checks below run with storage working normally
        // again.
        StorageFault scope(GetParam().fault);
        s = platform::Storage::AtomicReplace(file, "the replacement that never lands");
    }
    EXPECT_FALSE(s);
    // Taken from strerror and not spelled out, since the wording differs between C libraries.
    EXPECT_NE(s.error.find(std::strerror(GetParam().fault.error)), std::string::npos) << s.error;
    EXPECT_EQ(ReadFile(file), "previous bytes");
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"Saves.dat"});
}

// One case for each step up to the rename, with the write failing in two places: before the first
// byte, and after 7 of the replacement's 32 bytes.
INSTANTIATE_TEST_SUITE_P(Steps,
                         AtomicReplaceFault,
                         testing::Values(FaultCase{"DiskFullAtOnce", {WriteStep::Write, 0, ENOSPC}},
                                         FaultCase{"DiskFullMidway", {WriteStep::Write, 7, ENOSPC}},
                                         FaultCase{"SyncFails", {WriteStep::Sync, 0, EIO}},
                                         FaultCase{"RenameFails", {WriteStep::Rename, 0, EACCES}}),
                         [](const testing::TestParamInfo<FaultCase>& param_info) {
                             return std::string(param_info.param.name);
                         });

TEST(AtomicReplace, WriteFaultBeyondTheContentDoesNotStrike) {
    ScratchFolder dir;
    // The number is how many bytes are still accepted. Three bytes fit within 3, so the fault
    // would strike only at a fourth.
    StorageFault scope({WriteStep::Write, 3, ENOSPC});
    EXPECT_TRUE(platform::Storage::AtomicReplace(dir / "f", "abc"));
    EXPECT_EQ(ReadFile(dir / "f"), "abc");
}

TEST(AtomicReplace, FolderSyncFailureIsReportedAfterTheNewBytesLanded) {
    ScratchFolder dir;
    WriteFile(dir / "f", "old");
    StorageFault scope({WriteStep::SyncFolder, 0, EIO});
    const platform::IoStatus s = platform::Storage::AtomicReplace(dir / "f", "new");
    // A failed status does not always mean that the old content is still there: the rename is done
    // by now, and only the folder's sync is in doubt.
    EXPECT_FALSE(s);
    // The C library's own text: glibc and musl word it differently.
    EXPECT_NE(s.error.find(std::strerror(EIO)), std::string::npos) << s.error;
    EXPECT_EQ(ReadFile(dir / "f"), "new");
    EXPECT_EQ(Listing(dir.Path()), std::vector<std::string>{"f"});
}

// --- Append -------------------------------------------------------------------------------------

TEST(StorageAppend, CreatesThenAppends) {
    ScratchFolder dir;
    EXPECT_TRUE(platform::Storage::Append(dir / "log", "one\n"));
    // The second call must add to the end; truncating on open would leave only "two".
    EXPECT_TRUE(platform::Storage::Append(dir / "log", "two\n"));
    EXPECT_EQ(ReadFile(dir / "log"), "one\ntwo\n");
}

TEST(StorageAppend, FailuresAreReported) {
    ScratchFolder dir;
    // Like AtomicReplace, Append creates a missing file but not a missing folder.
    const platform::IoStatus noFolder = platform::Storage::Append(dir / "none" / "log", "x");
    EXPECT_FALSE(noFolder);
    EXPECT_NE(noFolder.error.find("No such file or directory"), std::string::npos) << noFolder.error;

    // Append's writes can be made to fail by the same fault; at 0 not even the first byte is
    // accepted.
    StorageFault scope({WriteStep::Write, 0, ENOSPC});
    const platform::IoStatus full = platform::Storage::Append(dir / "log", "x");
    EXPECT_FALSE(full);
    EXPECT_NE(full.error.find("No space left on device"), std::string::npos) << full.error;
}
