#include "platform/storage/storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include "platform/web/idb_sync.h"
#endif

namespace fs = std::filesystem;

namespace {

fs::path& ChosenFolder() {
    static fs::path folder;
    return folder;
}

std::optional<Storage::WriteFault>& Fault() {
    static std::optional<Storage::WriteFault> fault;
    return fault;
}

bool FaultAt(Storage::WriteStep step) {
    return Fault() && Fault()->step == step;
}

std::string Describe(std::string_view action, const fs::path& path, int error) {
    std::string text(action);
    text += ' ';
    text += path.string();
    text += ": ";
    text += std::generic_category().message(error);
    return text;
}

fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return {};  // nowhere better: relative to the working folder
}

/// Writes every byte, retrying short writes; 0 or the errno of the failure.
int WriteAll(int fd, std::string_view bytes) {
    size_t limit = bytes.size();
    int cutShort = 0;
    if (FaultAt(Storage::WriteStep::Write) && Fault()->afterBytes < limit) {
        limit = Fault()->afterBytes;
        cutShort = Fault()->error;
    }
    size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return cutShort;
}

int SyncFile(int fd) {
    if (FaultAt(Storage::WriteStep::Sync)) return Fault()->error;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int RenameOver(const fs::path& from, const fs::path& to) {
    if (FaultAt(Storage::WriteStep::Rename)) return Fault()->error;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

/// Makes the rename itself durable.
int SyncFolder(const fs::path& folder) {
    if (FaultAt(Storage::WriteStep::SyncFolder)) return Fault()->error;
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    // Some file systems cannot sync a folder at all; nothing more can be done there.
    if (error == EINVAL || error == ENOTSUP) error = 0;
    return error;
}

}  // namespace

void Storage::SetDataFolder(const fs::path& folder) {
    ChosenFolder() = folder;
}

fs::path Storage::PersistentDataPath() {
    if (!ChosenFolder().empty()) return ChosenFolder();
    // The base-directory rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return fs::path(xdg) / "tablefoot";
    return HomeFolder() / ".local" / "share" / "tablefoot";
}

Expected<std::string> Storage::ReadAll(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Expected<std::string>::Failure(Describe("cannot open", path, errno));
    std::string bytes;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<size_t>(info.st_size));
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
    }
    ::close(fd);
    return bytes;
}

bool Storage::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

Status Storage::Delete(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec && ec != std::errc::no_such_file_or_directory)
        return Status::Failure(Describe("cannot delete", path, ec.value()));
    return Status::Success();
}

Status Storage::CreateDirectories(const fs::path& folder) {
    if (folder.empty()) return Status::Success();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Status::Failure(Describe("cannot create folder", folder, ec.value()));
    // create_directories accepts an existing file in the way on some library versions.
    if (!fs::is_directory(folder, ec))
        return Status::Failure(Describe("cannot create folder", folder, ENOTDIR));
    return Status::Success();
}

Status Storage::Rename(const fs::path& from, const fs::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        return Status::Failure(Describe("cannot rename", from, errno));
    return Status::Success();
}

Status Storage::AtomicReplace(const fs::path& path, std::string_view bytes) {
    if (!path.has_filename()) return Status::Failure(Describe("cannot write", path, EISDIR));
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");

    // Unique per process and call, so two writers never share a temporary file.
    static unsigned serial = 0;
    fs::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = folder / ("." + path.filename().string() + "." + std::to_string(::getpid()) + "-" +
                         std::to_string(++serial) + ".tmp");
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return Status::Failure(Describe("cannot create", temp, errno));
    }
    if (fd < 0) return Status::Failure(Describe("cannot create", temp, EEXIST));

    auto fail = [&](std::string_view action, const fs::path& subject, int error) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return Status::Failure(Describe(action, subject, error));
    };

    // The replacement keeps the old file's permissions.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);

    if (const int e = WriteAll(fd, bytes)) return fail("cannot write", temp, e);
    if (const int e = SyncFile(fd)) return fail("cannot sync", temp, e);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("cannot close", temp, errno);
    if (const int e = RenameOver(temp, path)) return fail("cannot replace", path, e);
    if (const int e = SyncFolder(folder))
        return Status::Failure(Describe("replaced, but cannot sync folder", folder, e));
#ifdef __EMSCRIPTEN__
    web::PersistIfStored(path);
#endif
    return Status::Success();
}

Status Storage::Append(const fs::path& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd < 0) return Status::Failure(Describe("cannot open", path, errno));
    const int written = WriteAll(fd, bytes);
    const int closed = ::close(fd) == 0 ? 0 : errno;
    if (written) return Status::Failure(Describe("cannot write", path, written));
    if (closed) return Status::Failure(Describe("cannot close", path, closed));
#ifdef __EMSCRIPTEN__
    web::PersistIfStored(path);
#endif
    return Status::Success();
}

void Storage::InjectFault(std::optional<WriteFault> fault) {
    Fault() = fault;
}
