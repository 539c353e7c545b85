/*
 * Reads a small file whole and replaces it atomically, carrying a refusal over from reading to the
 * next write. Refused sets keepAsideFirst_, and Write then moves the old file aside before it puts
 * new text in place. If that move fails, writing stops until another Read clears the flags.
 */
#include "flow/kept_file.h"

#include "platform/core/log.h"
#include "platform/storage/storage.h"

std::optional<std::string> KeptFile::Read(const std::filesystem::path& path, size_t maxBytes) {
    keepAsideFirst_ = writesOff_ = false;
    if (!platform::Storage::Exists(path)) return std::nullopt;
    auto bytes = platform::Storage::ReadDataFile(path, maxBytes);
    if (!bytes) {
        Refused(path, bytes.Error());
        return std::nullopt;
    }
    return std::move(bytes).Value();
}

void KeptFile::Refused(const std::filesystem::path& path, const std::string& problem) {
    keepAsideFirst_ = true;
    platform::Log::Warning(who_, " ", words_.freshStart, ", cannot read ", path.string(), ": ", problem);
}

void KeptFile::Write(const std::filesystem::path& path, const std::string& text) {
    if (writesOff_) return;
    if (keepAsideFirst_) {
        // The refused file may be gone by now; then there is nothing to keep and the write goes
        // ahead.
        if (platform::Storage::Exists(path)) {
            auto aside = platform::Storage::MoveAside(path);
            if (!aside) {
                // Writing now would destroy the only copy of whatever the file held.
                writesOff_ = true;
                platform::Log::Warning(
                    who_, " the unreadable file stays in place and ", words_.writesOff, ": ", aside.Error());
                return;
            }
            platform::Log::Warning(who_, " kept ", words_.keptAside, " as ", aside->string());
        }
        // Cleared before the write is tried, so a retry after a failed write does not move a file
        // aside again.
        keepAsideFirst_ = false;
    }
    if (const platform::IoStatus made = platform::Storage::CreateDirectories(path.parent_path()); !made) {
        platform::Log::Warning(who_, " ", words_.notSaved, ": ", made.error);
        return;
    }
    if (const platform::IoStatus written = platform::Storage::AtomicReplace(path, text); !written)
        platform::Log::Warning(who_, " ", words_.notSaved, ": ", written.error);
}
