// The persistent data folder and the whole-file operations on it.
//
// Contents: data folder | read, test, delete | atomic replace, append | test seam.
// Every write that replaces a file goes through AtomicReplace, so a crash or a full disk
// leaves either the old bytes or the new ones, never a mix. Main thread only.
#pragma once

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/result.h"

class Storage {
public:
    // Data folder

    /// Uses this folder from now on (the --data-dir option); an empty path restores the default.
    static void SetDataFolder(const std::filesystem::path& folder);
    /// The folder set above, else $XDG_DATA_HOME/tablefoot, else ~/.local/share/tablefoot.
    /// Not created here: writers create it when they first need it.
    static std::filesystem::path PersistentDataPath();

    // Read, test, delete

    /// The whole content of a file.
    static Expected<std::string> ReadAll(const std::filesystem::path& path);
    static bool Exists(const std::filesystem::path& path);
    /// Removes a file (or an empty folder); a missing one is not an error.
    static Status Delete(const std::filesystem::path& path);
    /// Creates a folder and its missing parents; an existing folder is not an error.
    static Status CreateDirectories(const std::filesystem::path& folder);
    /// Moves a file to a new name in the same file system, replacing what is there.
    static Status Rename(const std::filesystem::path& from, const std::filesystem::path& to);

    // Writes

    /// Replaces the file's content with `bytes`: a temporary file in the same folder is written,
    /// synced and renamed over the old one, then the folder is synced. A failure before the
    /// rename leaves the old file untouched and removes the temporary file. A failure to sync
    /// the folder is reported too, though the new bytes are then already in place.
    /// The folder must exist.
    static Status AtomicReplace(const std::filesystem::path& path, std::string_view bytes);
    /// Appends `bytes` in one write, creating the file if needed; for logs, where lines from
    /// several writers must not interleave. The folder must exist.
    static Status Append(const std::filesystem::path& path, std::string_view bytes);

    // Test seam

    /// The step of a write at which an injected fault strikes.
    enum class WriteStep { Write, Sync, Rename, SyncFolder };
    /// Makes writes fail as the system would, with `error` as errno; Write faults let
    /// `afterBytes` bytes through first (a disk that fills up mid-write).
    struct WriteFault {
        WriteStep step = WriteStep::Write;
        size_t afterBytes = 0;
        int error = ENOSPC;
    };
    /// Applies to every AtomicReplace and Append until cleared with an empty value.
    static void InjectFault(std::optional<WriteFault> fault);
};
