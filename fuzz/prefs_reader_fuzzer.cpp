// The preference store on any file content: loaded or refused with a warning, never a crash.
// Then the store is used as the game uses it (setters, deletes), each of which writes the whole
// store back; what it wrote must load again with the values set.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/storage/preference_store.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder() {
    static const fs::path folder = [] {
        // Memory-backed where there is one: every write back syncs.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "tablefoot-fuzz-prefs-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        platform::Log::SetSink([](platform::LogKind, std::string_view) {});
        return fs::path(made ? made : ".");
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path folder = Folder();
    // A fresh folder each run: kept-aside copies would pile up and slow every later run.
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path file = folder / "prefs.json";
    // A plain write: the reader is the subject, and a synced replace would cost most of the time.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    platform::PreferenceStore prefs;
    prefs.Open(file);
    prefs.GetInt("generatedLevel", -1);
    prefs.GetString("av", "");
    prefs.HasKey("generatedLevel");
    // As the game writes: each of these writes back everything the store kept from the file.
    prefs.SetString("av", "0.2.0");
    prefs.SetInt("generatedLevel", 41);
    prefs.DeleteKey("aimSensitivity");
    prefs.Close();

    prefs.Open(file);
    if (prefs.GetInt("generatedLevel", -1) != 41 || prefs.GetString("av", "") != "0.2.0") std::abort();
    prefs.Close();
    return 0;
}
