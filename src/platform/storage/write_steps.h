// The system calls a file write is made of, behind one interface: Storage's writes take every
// step through the steps in place, the system's own unless a test has put others in place (to
// fail as a full disk or a read-only folder would).
#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

class WriteSteps {
public:
    virtual ~WriteSteps() = default;

    /// Writes every byte, retrying short writes; 0 or the errno of the failure.
    virtual int WriteAll(int fd, std::string_view bytes) = 0;
    /// Flushes a file to the device; 0 or an errno.
    virtual int Sync(int fd) = 0;
    /// Renames over whatever is at `to`; 0 or an errno.
    virtual int Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Renames unless something is at `to` (then EEXIST); 0 or an errno.
    virtual int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    /// Makes a rename in the folder durable; 0 or an errno.
    virtual int SyncFolder(const std::filesystem::path& folder) = 0;

    /// The system's own.
    static WriteSteps& System();
    /// The steps Storage takes now.
    static WriteSteps& Current();
};

/// Puts other steps in place of the current ones while it lives.
class WriteStepsInPlace {
public:
    explicit WriteStepsInPlace(WriteSteps& steps);
    ~WriteStepsInPlace();
    WriteStepsInPlace(const WriteStepsInPlace&) = delete;
    WriteStepsInPlace& operator=(const WriteStepsInPlace&) = delete;

private:
    WriteSteps* before_;
};

}  // namespace platform
