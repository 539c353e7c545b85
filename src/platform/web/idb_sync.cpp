#include "platform/web/idb_sync.h"

#include <emscripten.h>

namespace web {

void PersistDataFolder() {
    // pre.js owns the mount and the queue of copies.
    EM_ASM({
        if (Module.tablefootPersist) Module.tablefootPersist();
    });
}

}  // namespace web
