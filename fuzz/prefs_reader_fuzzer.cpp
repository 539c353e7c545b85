// The preference store's reader on any file content: loaded or refused with a warning, never a
// crash.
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

std::filesystem::path Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tablefoot-fuzz-prefs-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        platform::Log::SetSink([](platform::LogKind, std::string_view) {});
        return std::filesystem::path(made ? made : ".");
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path file = Folder() / "prefs.json";
    // A plain write: the reader is the subject, and a synced replace would cost most of the time.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    platform::PreferenceStore::Open(file);
    platform::PreferenceStore::GetInt("generatedLevel", -1);
    platform::PreferenceStore::GetString("av", "");
    platform::PreferenceStore::HasKey("generatedLevel");
    platform::PreferenceStore::Close();
    return 0;
}
