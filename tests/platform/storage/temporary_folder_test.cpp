// Temporary folders: fresh and private, gone with their content, and placed where asked.
#include "platform/storage/temporary_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace {

using Place = platform::TemporaryFolder::Place;

/// TMPDIR set (or unset, with nullptr) for one scope.
class TmpdirScope {
public:
    explicit TmpdirScope(const char* value) {
        // The old value is copied into a string before the variable changes, because setenv or
        // unsetenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("TMPDIR")) old_ = old;
        if (value)
            ::setenv("TMPDIR", value, 1);
        else
            ::unsetenv("TMPDIR");
    }
    ~TmpdirScope() {
        // An empty optional means TMPDIR was unset before, so it is unset again instead of being
        // left as an empty string.
        if (old_)
            ::setenv("TMPDIR", old_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

private:
    std::optional<std::string> old_;
};

TEST(TemporaryFolderTest, IsFreshPrivateAndGoneWithEverythingInIt) {
    // Lives outside the block, so the path can still be checked after the closing brace has
    // destroyed both folders.
    fs::path kept;
    {
        const platform::TemporaryFolder a("tablefoot-tmp-test");
        // The same prefix while the first folder still exists, so the two paths can differ only by
        // what is added after it.
        const platform::TemporaryFolder b("tablefoot-tmp-test");
        ASSERT_TRUE(a.Made());
        ASSERT_TRUE(b.Made());
        EXPECT_NE(a.Path(), b.Path());
        EXPECT_TRUE(fs::is_empty(a.Path()));
        EXPECT_EQ(a.Path().filename().string().rfind("tablefoot-tmp-test-", 0), 0u);
        struct stat st {};
        ASSERT_EQ(::stat(a.Path().c_str(), &st), 0);
        // The mask drops the file type bits and leaves the permissions: the owner has full access,
        // group and others none.
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        fs::create_directories(a.Path() / "deep" / "er");
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the folder goes. Two levels of nesting make the removal recursive.
        std::ofstream(a.Path() / "deep" / "er" / "file") << "bytes";
        kept = a.Path();
    }
    EXPECT_FALSE(fs::exists(kept));
}

TEST(TemporaryFolderTest, GoesWhereTheSystemAndTmpdirSay) {
    const platform::TemporaryFolder outer("tablefoot-tmp-test");
    ASSERT_TRUE(outer.Made());
    {
        // Declared after the outer folder, so TMPDIR is restored while the folder it names still
        // exists.
        const TmpdirScope tmpdir(outer.Path().c_str());
        // TMPDIR names the place for both: a caller's choice outranks memory.
        EXPECT_EQ(platform::TemporaryFolder("x", Place::System).Path().parent_path(), outer.Path());
        EXPECT_EQ(platform::TemporaryFolder("x", Place::PreferMemory).Path().parent_path(), outer.Path());
    }
    // Where /dev/shm is absent or not writable this part is passed over. TMPDIR has to be unset
    // here, since it would win over memory.
    if (::access("/dev/shm", W_OK | X_OK) == 0) {
        const TmpdirScope tmpdir(nullptr);
        EXPECT_EQ(platform::TemporaryFolder("x", Place::PreferMemory).Path().parent_path(), "/dev/shm");
    }
}

TEST(TemporaryFolderTest, AFolderThatCannotBeMadeIsEmptyNotACrash) {
    const platform::TemporaryFolder outer("tablefoot-tmp-test");
    // The outer folder is fresh, so "missing" does not exist in it and nothing can be created
    // below that path.
    const TmpdirScope tmpdir((outer.Path() / "missing").c_str());
    const platform::TemporaryFolder folder("x");
    EXPECT_FALSE(folder.Made());
    EXPECT_TRUE(folder.Path().empty());
}

}  // namespace
