// A whole game started from any save file: the real load (and the shop's refresh it brings),
// the first frames, a visit to the shop with a purchase, and the save written back. A damaged
// file is refused and kept; any other is played; nothing crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/game_session.h"
#include "platform/core/log.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    static const fs::path folder = [] {
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "tablefoot-fuzz-session-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        return fs::path(made ? made : ".");
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    std::ofstream(folder / "Saves.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Options options;
    options.headless = true;
    options.dataDir = folder.string();
    options.assetsDir = TABLEFOOT_SOURCE_ASSETS;
    SessionError error;
    auto session = GameSession::Start(options, error);
    if (!session) std::abort();  // the assets are the real ones: a save file alone never stops a start
    platform::Log::SetSink([](platform::LogKind, std::string_view) {});
    for (int i = 0; i < 3; ++i) session->Tick();
    session->PressButton("menuButtons/shop");
    session->Tick();
    session->PressButton("shopView/buy");
    session->Tick();
    session->PressButton("shopView/close");
    session->Tick();
    session->Summary();
    return 0;
}
