// One asset file (ASSET_FILE) of the real content replaced by any bytes: the loader refuses it
// with "file: where: rule" or loads it, never a crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "config/asset_loader.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "scene/match_templates.h"

namespace fs = std::filesystem;

namespace {

// State shared by the fuzz inputs: a temporary copy of the source assets, so the originals stay
// untouched, and a scene whose templates are registered for the validator.
struct Setup {
    fs::path folder;
    platform::Scene scene;
    std::shared_ptr<scene::TemplateContent> content = std::make_shared<scene::TemplateContent>();

    Setup() {
        platform::Log::SetSink([](platform::LogKind, std::string_view) {});
        std::string pattern = (fs::temp_directory_path() / "tablefoot-fuzz-assets-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, which is why the pattern is a mutable
        // string.
        const char* made = ::mkdtemp(pattern.data());
        folder = made ? made : ".";
        fs::copy(TABLEFOOT_SOURCE_ASSETS,
                 folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        scene::RegisterMatchTemplates(scene.Templates(), content);
    }
};

// Built on the first call and reused, so the folder copy is paid for once per process and not per
// input.
Setup& Shared() {
    static Setup setup;
    return setup;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup& s = Shared();
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // the validator reads them.
    std::ofstream(s.folder / ASSET_FILE, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::string error = ValidateAssetsOrExplain(s.folder, s.scene.Templates());
    // An empty error means the assets loaded; a refusal without ": " breaks the message format and
    // counts as a failure.
    if (!error.empty() && error.find(": ") == std::string::npos) std::abort();
    return 0;
}
