// Writes that fail as the system's would (a full disk, a failing sync, a read-only folder), at
// one step of every write the storage makes while a StorageFault lives.
#pragma once

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <string_view>

#include "platform/storage/write_steps.h"

enum class WriteStep { Write, Sync, Rename, SyncFolder };

struct WriteFault {
    WriteStep step = WriteStep::Write;
    /// A Write fault lets this many bytes through first: a disk that fills up mid-write.
    size_t afterBytes = 0;
    int error = ENOSPC;
};

/// In place from construction to destruction; a Rename fault strikes moving aside too.
class StorageFault final : public platform::WriteSteps {
public:
    explicit StorageFault(WriteFault fault) : fault_(fault) {}

    int WriteAll(int fd, std::string_view bytes) override {
        if (fault_.step != WriteStep::Write || fault_.afterBytes >= bytes.size())
            return system_.WriteAll(fd, bytes);
        if (const int e = system_.WriteAll(fd, bytes.substr(0, fault_.afterBytes))) return e;
        return fault_.error;
    }
    int Sync(int fd) override { return fault_.step == WriteStep::Sync ? fault_.error : system_.Sync(fd); }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return fault_.step == WriteStep::Rename ? fault_.error : system_.Rename(from, to);
    }
    int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return fault_.step == WriteStep::Rename ? fault_.error : system_.RenameNoReplace(from, to);
    }
    int SyncFolder(const std::filesystem::path& folder) override {
        return fault_.step == WriteStep::SyncFolder ? fault_.error : system_.SyncFolder(folder);
    }

private:
    WriteFault fault_;
    platform::WriteSteps& system_ = platform::WriteSteps::System();
    platform::WriteStepsInPlace inPlace_{*this};
};
