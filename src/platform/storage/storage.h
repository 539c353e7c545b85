// The persistent data folder and the whole-file operations on it.
//
// Contents: data folder | read, test, delete | keeping damaged files | atomic replace, append |
// folder lock and clean-up. Writes take their system calls through WriteSteps (write_steps.h).
// Every write that replaces a file goes through AtomicReplace, so a crash or a full disk
// leaves either the old bytes or the new ones, never a mix. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/result.h"

namespace platform {

class Storage {
public:
    // Data folder

    /// $XDG_DATA_HOME/tablefoot, else ~/.local/share/tablefoot: the folder a run uses when it
    /// is given none (each scene holds its own, see Scene::DataFolder). Not created here:
    /// writers create it when they first need it.
    static std::filesystem::path DefaultDataFolder();

    // Read, test, delete

    /// The whole content of a regular file (a folder, a device or a pipe is refused, never
    /// waited on).
    static Expected<std::string> ReadAll(const std::filesystem::path& path);
    /// The same for a file of the data folder, which is read only if it is no symbolic link;
    /// a file larger than `maxBytes` is refused unread, so a hostile one cannot take the memory.
    static Expected<std::string> ReadDataFile(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);
    /// Whether anything is at the path, a symbolic link (even a dangling one) included.
    static bool Exists(const std::filesystem::path& path);
    /// Removes a file (or an empty folder); a missing one is not an error.
    static IoStatus Delete(const std::filesystem::path& path);
    /// Creates a folder and its missing parents; an existing folder is not an error.
    static IoStatus CreateDirectories(const std::filesystem::path& folder);
    /// Creates a folder inside the data folder (its parents too); one that is a symbolic link
    /// or anything but a folder is refused, so nothing is written into a link's target.
    static IoStatus CreateDataSubfolder(const std::filesystem::path& folder);
    /// Moves a file to a new name in the same file system, replacing what is there.
    static IoStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to);

    // Keeping damaged files

    /// Renames a file that cannot be used to "<name>.corrupt", or ".corrupt.2", ".corrupt.3"...
    /// whichever is free: an earlier kept copy is never replaced, and no byte is copied, so it
    /// works on a full disk. A symbolic link is moved itself, its target left alone. Returns
    /// the new path.
    static Expected<std::filesystem::path> MoveAside(const std::filesystem::path& path);

    // Writes

    /// Replaces the file's content with `bytes`: a temporary file in the same folder is written,
    /// synced and renamed over the old one, then the folder is synced. A failure before the
    /// rename leaves the old file untouched and removes the temporary file. A failure to sync
    /// the folder is reported too, though the new bytes are then already in place.
    /// The folder must exist. A symbolic link or anything but a regular file at the path is
    /// refused: nothing is written through a link.
    static IoStatus AtomicReplace(const std::filesystem::path& path, std::string_view bytes);
    /// Appends `bytes` in one write, creating the file if needed; for logs, where lines from
    /// several writers must not interleave. The folder must exist; links are refused.
    static IoStatus Append(const std::filesystem::path& path, std::string_view bytes);

    // Folder lock and clean-up

    /// An exclusive lock on a folder, held while the object lives (released by the system
    /// when the process dies, so a crash leaves no stale lock).
    class FolderLock {
    public:
        FolderLock() = default;
        explicit FolderLock(int fd) : fd_(fd) {}
        FolderLock(FolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
        FolderLock& operator=(FolderLock&& other) noexcept;
        FolderLock(const FolderLock&) = delete;
        FolderLock& operator=(const FolderLock&) = delete;
        ~FolderLock();
        bool Held() const { return fd_ >= 0; }

    private:
        int fd_ = -1;
    };
    /// Takes the folder's lock, or says why not (another process holds it).
    static Expected<FolderLock> LockFolder(const std::filesystem::path& folder);
    /// Removes the temporary files AtomicReplace leaves when a process dies mid-write. Call
    /// with the folder's lock held, so no live writer's file is taken. Returns how many.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);
};

}  // namespace platform
