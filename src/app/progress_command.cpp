/*
 * Prints the save file as a code on stdout, or replaces that file from a code given on the command
 * line. An export wins when both are asked for. An import goes through check, folder, lock and
 * write in that order, and the first step that fails ends it with a message on stderr.
 */
#include "app/progress_command.h"

#include <cstdio>
#include <filesystem>

#include "config/scene_values.h"
#include "flow/progress_code.h"
#include "platform/storage/storage.h"

// An import counts as soon as its option is set, so even an empty code is passed on to
// ProgressCode::Read.
bool WantsProgressCommand(const Options& options) {
    return options.exportProgress || options.importProgress.has_value();
}

int RunProgressCommand(const Options& options) {
    const std::filesystem::path data = options.dataDir.empty() ? platform::Storage::DefaultDataFolder()
                                                               : std::filesystem::path(options.dataDir);
    const std::filesystem::path save = data / SaveValues{}.SavePath;
    if (options.exportProgress) {
        auto code = ProgressCode::Export(save);
        if (!code) {
            std::fprintf(stderr, "tablefoot: %s\n", code.Error().c_str());
            return 1;
        }
        std::printf("%s\n", code->c_str());
        return 0;
    }
    // Checked before the folder is touched: a refused code leaves everything as it was.
    if (auto bytes = ProgressCode::Read(*options.importProgress); !bytes) {
        std::fprintf(stderr, "tablefoot: %s\n", bytes.Error().c_str());
        return 2;
    }
    if (platform::IoStatus st = platform::Storage::CreateDirectories(data); !st) {
        std::fprintf(stderr, "tablefoot: cannot use the data folder: %s\n", st.error.c_str());
        return 1;
    }
    // A running game would write its own progress over the imported one.
    auto lock = platform::Storage::LockFolder(data);
    if (!lock) {
        std::fprintf(stderr, "tablefoot: %s: close that game first\n", lock.Error().c_str());
        return 1;
    }
    // The code's text is passed again, as the bytes read above were only a check. The lock stays
    // in scope until the function returns, so it spans this write.
    if (platform::IoStatus st = ProgressCode::Import(save, *options.importProgress); !st) {
        std::fprintf(stderr, "tablefoot: cannot write %s: %s\n", save.string().c_str(), st.error.c_str());
        return 1;
    }
    std::printf("tablefoot: progress replaced in %s\n", save.string().c_str());
    return 0;
}
