/*
 * Moves a file out of Emscripten's in-memory file system into a browser download. The bytes are
 * read and the file removed first; then a temporary link to a blob of them is clicked by script,
 * and the page's optional onDownload hook is told the name and byte count.
 */
#include "platform/web/download.h"

#include <emscripten.h>

namespace platform {

namespace web {

bool OfferDownload(const std::string& path, const std::string& name) {
    // clang-format off
    return EM_ASM_INT(
               {
                   const path = UTF8ToString($0);
                   const name = UTF8ToString($1);
                   let bytes;
                   try {
                       bytes = FS.readFile(path);
                       // The bytes are already a copy in script memory, so the file can go before
                       // the blob is built.
                       FS.unlink(path);
                   } catch (e) {
                       // A failed unlink ends here too, so 0 means that no download was offered.
                       return 0;
                   }
                   const url = URL.createObjectURL(new Blob([bytes], {type : 'image/png'}));
                   const link = document.createElement('a');
                   link.href = url;
                   link.download = name;
                   document.body.appendChild(link);
                   link.click();
                   link.remove();
                   setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
                   if (Module.onDownload) Module.onDownload(name, bytes.length);
                   return 1;
               },
               path.c_str(), name.c_str()) != 0;
    // clang-format on
}

}  // namespace web

}  // namespace platform
