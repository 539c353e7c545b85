// What the page's progress panel and its other tabs ask of the game: the code of the save file,
// a pasted code checked and taken, and the save file read again after another tab raised it.
#include <emscripten.h>

#include <filesystem>
#include <string>

#include "config/scene_values.h"
#include "flow/progress_code.h"
#include "flow/save_manager.h"
#include "platform/web/idb_sync.h"

namespace {

std::filesystem::path SaveFile() {
    const SaveManager* save = SaveManager::InstanceNoVerbose();
    return save ? save->GetScene().DataFolder() / save->SavePath
                : std::filesystem::path(platform::web::kDataFolder) / SaveValues{}.SavePath;
}

/// Answers live until the next call; the page copies them at once.
const char* Answer(std::string text) {
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

}  // namespace

extern "C" {

/// The code, or "!" and why there is none.
EMSCRIPTEN_KEEPALIVE const char* tablefoot_progress_code() {
    auto code = ProgressCode::Export(SaveFile());
    return Answer(code ? *code : "!" + code.Error());
}

/// Empty when the code is one to take, else the reason it is refused.
EMSCRIPTEN_KEEPALIVE const char* tablefoot_check_progress(const char* code) {
    auto bytes = ProgressCode::Read(code ? code : "");
    return Answer(bytes ? "" : bytes.Error());
}

/// Replaces the progress with the code's and plays on from it; empty on success, else why not.
EMSCRIPTEN_KEEPALIVE const char* tablefoot_import_progress(const char* code) {
    if (platform::IoStatus st = ProgressCode::Import(SaveFile(), code ? code : ""); !st)
        return Answer(st.error);
    SaveManager::RequestLoad.Fire();
    // clang-format off
    EM_ASM({ Module.tablefootReplaced = true; });
    // clang-format on
    platform::web::PersistDataFolder();
    return Answer("");
}

/// Another tab stored higher progress, now in the save file: the game takes it up.
EMSCRIPTEN_KEEPALIVE void tablefoot_reload_progress() {
    SaveManager::RequestLoad.Fire();
}
}
