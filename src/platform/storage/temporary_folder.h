// A temporary folder of this process's own, removed with everything in it when the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class TemporaryFolder {
public:
    /// Where the folder goes.
    enum class Place {
        /// The system's temporary folder (TMPDIR, else /tmp).
        System,
        /// Memory (/dev/shm) where the system has it and TMPDIR names no other place: for
        /// throw-away files whose writes and syncs should cost no disk.
        PreferMemory,
    };

    /// Makes a fresh, empty folder named `prefix-XXXXXX` (the X random), readable by its owner
    /// alone; Path() is empty when none could be made (TMPDIR names no folder, or a full disk).
    explicit TemporaryFolder(const std::string& prefix, Place place = Place::System);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    bool Made() const { return !path_.empty(); }

private:
    std::filesystem::path path_;
};

}  // namespace platform
