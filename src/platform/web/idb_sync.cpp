#include "platform/web/idb_sync.h"

#include <emscripten.h>

#include <string>

namespace platform {

namespace web {

void PersistDataFolder() {
    // pre.js owns the mount and the queue of copies; under node there is neither.
    // clang-format off
    EM_ASM({
        if (Module.tablefootPersist) Module.tablefootPersist();
    });
    // clang-format on
}

void PersistIfStored(const std::filesystem::path& changed) {
    const std::string folder = std::string(kDataFolder) + "/";
    const std::string path = std::filesystem::absolute(changed).lexically_normal().string();
    if (path.compare(0, folder.size(), folder) == 0) PersistDataFolder();
}

}  // namespace web

}  // namespace platform
