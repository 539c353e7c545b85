/*
 * Picks a base folder, makes a uniquely named folder in it on construction and deletes the whole
 * tree on destruction.
 */
#include "platform/storage/temporary_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

fs::path Base(TemporaryFolder::Place place) {
    std::error_code ec;
    if (place == TemporaryFolder::Place::PreferMemory) {
        const fs::path memory = "/dev/shm";
        const char* tmpdir = std::getenv("TMPDIR");
        // An empty TMPDIR counts as unset. Creating entries in a folder takes both write and
        // search permission.
        if (!(tmpdir && *tmpdir) && fs::is_directory(memory, ec) &&
            ::access(memory.c_str(), W_OK | X_OK) == 0)
            return memory;
    }
    fs::path system = fs::temp_directory_path(ec);
    return ec ? fs::path() : system;  // TMPDIR names no folder
}

}  // namespace

TemporaryFolder::TemporaryFolder(const std::string& prefix, Place place) {
    const fs::path base = Base(place);
    if (base.empty()) return;
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    // mkdtemp replaces the X's inside the string itself, so pattern holds the real name only after
    // success.
    if (::mkdtemp(pattern.data())) path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

}  // namespace platform
