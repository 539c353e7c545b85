/*
 * Works on whole files and folders through POSIX calls and hands failures back as text rather than
 * exceptions. Reads share one routine that opens the path first and then examines the open
 * descriptor, so the file checked is the file read. The write, sync and rename steps of a
 * replacement go through one process-wide WriteSteps pointer, which a WriteStepsInPlace object
 * swaps for its lifetime. A folder lock is an open descriptor that is released by closing it, and
 * the clean-up of old temporary files relies on the caller holding that lock.
 */
#include "platform/storage/storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "platform/storage/write_steps.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/idb_sync.h"
#endif

namespace platform {

namespace fs = std::filesystem;

namespace {

// Takes the error number as an argument, so callers can save errno before a close or unlink
// changes it. ENOENT on /a/b gives "cannot open /a/b: " followed by the system's text for ENOENT.
std::string Describe(std::string_view action, const fs::path& path, int error) {
    std::string text(action);
    text += ' ';
    text += path.string();
    text += ": ";
    text += std::generic_category().message(error);
    return text;
}

fs::path HomeFolder() {
    // A HOME that is set but empty counts as unset, and the user database is asked instead.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};  // nowhere better: relative to the working folder
}

class SystemWriteSteps final : public WriteSteps {
public:
    int WriteAll(int fd, std::string_view bytes) override {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            // An interrupted call has written nothing, so the loop tries again from the same
            // offset. After a short write, say 3 of 10 bytes, the next call starts at byte 3 with
            // 7 to go.
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            done += static_cast<size_t>(n);
        }
        return 0;
    }

    int Sync(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }

    int Rename(const fs::path& from, const fs::path& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }

    int RenameNoReplace(const fs::path& from, const fs::path& to) override {
#ifdef RENAME_NOREPLACE
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
        // Only these two errors mean that the flag or the call is unsupported and lead to the
        // fallback below. Others, EEXIST among them, are real answers, and MoveAside needs EEXIST
        // to try its next name.
        if (errno != EINVAL && errno != ENOSYS) return errno;
            // A file system without the flag: look first (racy, but nothing else runs in the folder).
#endif
        struct stat info {};
        if (::lstat(to.c_str(), &info) == 0) return EEXIST;
        return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
    }

    int SyncFolder(const fs::path& folder) override {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return errno;
        // The result is taken before the close, which may overwrite errno.
        int error = ::fsync(fd) == 0 ? 0 : errno;
        ::close(fd);
        // Some file systems cannot sync a folder at all; nothing more can be done there.
        if (error == EINVAL || error == ENOTSUP) error = 0;
        return error;
    }
};

// The static inside the function is set up at the first call, so it does not depend on the order
// in which other files' globals are initialised.
WriteSteps*& StepsInPlace() {
    static WriteSteps* steps = &WriteSteps::System();
    return steps;
}

int WriteAll(int fd, std::string_view bytes) {
    return WriteSteps::Current().WriteAll(fd, bytes);
}

int SyncFile(int fd) {
    return WriteSteps::Current().Sync(fd);
}

int RenameOver(const fs::path& from, const fs::path& to) {
    return WriteSteps::Current().Rename(from, to);
}

int SyncFolder(const fs::path& folder) {
    return WriteSteps::Current().SyncFolder(folder);
}

}  // namespace

WriteSteps& WriteSteps::System() {
    static SystemWriteSteps system;
    return system;
}

WriteSteps& WriteSteps::Current() {
    return *StepsInPlace();
}

// Remembers the steps it displaces, so these objects can nest. They must be destroyed in reverse
// order of creation, or an outer one's steps would be put back too early.
WriteStepsInPlace::WriteStepsInPlace(WriteSteps& steps) : before_(StepsInPlace()) {
    StepsInPlace() = &steps;
}

WriteStepsInPlace::~WriteStepsInPlace() {
    StepsInPlace() = before_;
}

fs::path Storage::DefaultDataFolder() {
    // The base-directory rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "tablefoot";
    return HomeFolder() / ".local" / "share" / "tablefoot";
}

namespace {

// Shared by ReadAll and ReadDataFile, which differ in the extra open flags and the size limit. The
// descriptor is closed on each path out after a successful open.
Expected<std::string> ReadRegular(const fs::path& path, int extraFlags, size_t maxBytes = SIZE_MAX) {
    // Non-blocking open, so a pipe in the file's place cannot hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | extraFlags);
    if (fd < 0) {
        // ELOOP is blamed on a link at the path itself only when O_NOFOLLOW was asked for; without
        // that flag it means too many links while resolving the path.
        if (errno == ELOOP && (extraFlags & O_NOFOLLOW))
            return Expected<std::string>::Failure("refused " + path.string() + ": it is a symbolic link");
        return Expected<std::string>::Failure(Describe("cannot open", path, errno));
    }
    std::string bytes;
    struct stat info {};
    // The type is checked on the descriptor, not the path, so swapping the file after the open
    // cannot change the answer. If fstat fails, info is still zeroed and the error becomes EINVAL.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        return Expected<std::string>::Failure(Describe("cannot read", path, error) + " (not a regular file)");
    }
    const auto tooLarge = [&] {
        ::close(fd);
        return Expected<std::string>::Failure("refused " + path.string() + ": larger than " +
                                              std::to_string(maxBytes) + " bytes");
    };
    // A file of exactly maxBytes is accepted. The reported size only allows an early refusal and a
    // reserve: the loop below reads to the end whatever it said, so a file reporting 0 is still
    // read in full.
    if (info.st_size > 0 && static_cast<uintmax_t>(info.st_size) > maxBytes) return tooLarge();
    if (info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            return Expected<std::string>::Failure(Describe("cannot read", path, error));
        }
        bytes.append(buffer, static_cast<size_t>(n));
        if (bytes.size() > maxBytes) return tooLarge();  // it grew while read
    }
    ::close(fd);
    return bytes;
}

}  // namespace

Expected<std::string> Storage::ReadAll(const fs::path& path) {
    return ReadRegular(path, 0);
}

Expected<std::string> Storage::ReadDataFile(const fs::path& path, size_t maxBytes) {
    return ReadRegular(path, O_NOFOLLOW, maxBytes);
}

Expected<fs::path> Storage::MoveAside(const fs::path& path) {
    // Tries the names in order until a rename finds one free: for a.json with a.json.corrupt
    // already there, the second try is a.json.corrupt.2. A taken name moves on to the next;
    // another error ends the search at once.
    for (int n = 1; n < 1000; ++n) {
        fs::path aside = path;
        aside += n == 1 ? std::string(".corrupt") : ".corrupt." + std::to_string(n);
        const int error = WriteSteps::Current().RenameNoReplace(path, aside);
        if (error == 0) return aside;
        if (error != EEXIST && error != ENOTEMPTY)
            return Expected<fs::path>::Failure(Describe("cannot move aside", path, error));
    }
    return Expected<fs::path>::Failure(Describe("cannot move aside", path, EEXIST) +
                                       " (999 copies kept already)");
}

// Also false when lstat fails for another reason, such as a parent folder that may not be
// searched.
bool Storage::Exists(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

IoStatus Storage::Delete(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        return IoStatus::Failure(Describe("cannot delete", path, ec.value()));
    return IoStatus::Succeeded();
}

IoStatus Storage::CreateDirectories(const fs::path& folder) {
    // An empty path is what parent_path gives for a bare file name; it stands for the working
    // folder, so there is nothing to create.
    if (folder.empty()) return IoStatus::Succeeded();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return IoStatus::Failure(Describe("cannot create folder", folder, ec.value()));
    // create_directories accepts an existing file in the way on some library versions.
    if (!fs::is_directory(folder, ec))
        return IoStatus::Failure(Describe("cannot create folder", folder, ENOTDIR));
    return IoStatus::Succeeded();
}

IoStatus Storage::CreateDataSubfolder(const fs::path& folder) {
    struct stat there {};
    // lstat looks at the link itself where stat would report its target and let a link to a folder
    // pass. If nothing is there, the call fails and the folder is created below.
    if (::lstat(folder.c_str(), &there) == 0 && !S_ISDIR(there.st_mode))
        return IoStatus::Failure(
            "refused " + folder.string() +
            (S_ISLNK(there.st_mode) ? ": it is a symbolic link" : ": it is not a folder"));
    return CreateDirectories(folder);
}

// Calls the system directly, so steps set by a WriteStepsInPlace have no effect here.
IoStatus Storage::Rename(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return IoStatus::Failure(Describe("cannot rename", from, errno));
    return IoStatus::Succeeded();
}

IoStatus Storage::AtomicReplace(const fs::path& path, std::string_view bytes) {
    // A path ending in a slash has no file name and would name a folder.
    if (!path.has_filename()) return IoStatus::Failure(Describe("cannot write", path, EISDIR));
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    struct stat there {};
    if (::lstat(path.c_str(), &there) == 0 && !S_ISREG(there.st_mode))
        return IoStatus::Failure(
            "refused " + path.string() +
            (S_ISLNK(there.st_mode) ? ": it is a symbolic link" : ": it is not a regular file"));

    // Unique per process and call, so two writers never share a temporary file.
    static unsigned serial = 0;
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = folder / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "-" +
                         std::to_string(++serial) + ".tmp");
        // O_EXCL makes the open fail if the name exists, for instance a leftover of a dead process
        // that had the same pid. The next attempt then uses a new serial: .a.json.42-1.tmp is
        // followed by .a.json.42-2.tmp.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd < 0 && errno != EEXIST) return IoStatus::Failure(Describe("cannot create", temp, errno));
    }
    if (fd < 0) return IoStatus::Failure(Describe("cannot create", temp, EEXIST));

    // Used for failures up to and including the rename, while the temporary file still exists
    // under its own name. The descriptor is closed here only if the normal path has not done so.
    auto fail = [&](std::string_view action, const fs::path& subject, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return IoStatus::Failure(Describe(action, subject, error));
    };

    // The replacement keeps the old file's permissions.
    struct stat old {};
    // The mask drops the file type bits and keeps the permissions: 0100640 becomes 0640. With no
    // old file, the mode comes from 0666 and the umask.
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

    if (const int e = WriteAll(fd, bytes)) return fail("cannot write", temp, e);
    // Must come before the rename. Otherwise a crash could leave the new name on a file whose
    // bytes never reached the disk, with the old content already gone.
    if (const int e = SyncFile(fd)) return fail("cannot sync", temp, e);
    const int closed = ::close(fd);
    // Cleared even when close failed, so that fail does not close the same number a second time.
    fd = -1;
    if (closed != 0) return fail("cannot close", temp, errno);
    if (const int e = RenameOver(temp, path)) return fail("cannot replace", path, e);
    // Returns directly instead of through fail, because the temporary name no longer exists after
    // the rename.
    if (const int e = SyncFolder(folder))
        return IoStatus::Failure(Describe("replaced, but cannot sync folder", folder, e));
#ifdef __EMSCRIPTEN__
    web::PersistIfStored(path);
#endif
    return IoStatus::Succeeded();
}

IoStatus Storage::Append(const fs::path& path, std::string_view bytes) {
    // O_NONBLOCK keeps the open from waiting on a pipe that has no reader; the fstat below then
    // refuses whatever is not a regular file.
    const int fd =
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    if (fd < 0) {
        if (errno == ELOOP) return IoStatus::Failure("refused " + path.string() + ": it is a symbolic link");
        return IoStatus::Failure(Describe("cannot open", path, errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return IoStatus::Failure("refused " + path.string() + ": it is not a regular file");
    }
    // The file is closed whether or not the write worked, and a write error is reported ahead of a
    // close error. Bytes written before a failure stay in the file.
    const int written = WriteAll(fd, bytes);
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (written) return IoStatus::Failure(Describe("cannot write", path, written));
    if (closed) return IoStatus::Failure(Describe("cannot close", path, closed));
#ifdef __EMSCRIPTEN__
    web::PersistIfStored(path);
#endif
    return IoStatus::Succeeded();
}

Storage::FolderLock& Storage::FolderLock::operator=(FolderLock&& other) noexcept {
    // Assigning over a held lock releases that one first. The source is then set to -1, so each
    // descriptor has one owner and is closed once.
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

Storage::FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

Expected<Storage::FolderLock> Storage::LockFolder(const fs::path& folder) {
    // The folder itself is locked: no lock file to leave behind or to be a link.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return Expected<FolderLock>::Failure(Describe("cannot open folder", folder, errno));
    // LOCK_NB returns at once instead of waiting. The lock belongs to this open of the folder, so
    // a second LockFolder in the same process is refused as well while the first is held.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            return Expected<FolderLock>::Failure("another game is using the data folder " + folder.string());
        return Expected<FolderLock>::Failure(Describe("cannot lock folder", folder, error));
    }
    return FolderLock(fd);
}

// Returns 0 when the folder cannot be opened, and stops early with the count so far when moving to
// the next entry fails.
int Storage::RemoveStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // AtomicReplace's names: ".<file>.<pid>-<serial>.tmp".
        if (name.size() < 6 || name[0] != '.' || name.compare(name.size() - 4, 4, ".tmp") != 0) continue;
        if (!it->is_regular_file(ec) || it->is_symlink(ec)) continue;
        if (::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

}  // namespace platform
