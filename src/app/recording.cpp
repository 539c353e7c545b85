/*
 * Computes a digest of the assets folder and carries run settings between Options and a
 * recording's header. One function fills the header from the options, the other puts its values
 * back for a replay, so a setting to be replayed must be handled in both.
 */
#include "app/recording.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "foundation/utils/version.h"
#include "platform/storage/storage.h"

namespace fs = std::filesystem;

std::string AssetsDigest(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), folder, ec));
    // Directory iteration has no fixed order; sorting the relative names makes the digest
    // repeatable.
    std::sort(files.begin(), files.end());
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](std::string_view bytes) {
        for (const char ch : bytes) {
            // Where char is signed, a byte above 127 would otherwise flip the upper bits of h as
            // well.
            const auto c = static_cast<unsigned char>(ch);
            h ^= c;
            h *= 1099511628211ull;
        }
        // Without it, a file "ab" holding "c" and a file "a" holding "bc" would mix the same
        // bytes.
        h ^= 0xff;  // separates one piece from the next
        h *= 1099511628211ull;
    };
    for (const fs::path& f : files) {
        mix(f.generic_string());
        auto text = platform::Storage::ReadAll(folder / f);
        mix(text ? std::string_view(*text) : std::string_view());
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

platform::RecordingHeader MakeRecordingHeader(const Options& options, long frames) {
    platform::RecordingHeader h;
    h.version = GameVersion();
    h.seed = options.seed;
    h.width = options.width;
    h.height = options.height;
    h.dpi = options.dpi.value_or(96.0f);
    h.frames = frames;
    return h;
}

// A zero width, height, dpi or frames in the header leaves the option alone, while a seed of 0 is
// taken. For dpi and frames the test is whether the optional is set, so --frames 0 still wins over
// the header.
void ApplyRecordingHeader(const platform::RecordingHeader& header, Options& options) {
    if (!options.seedSet) options.seed = header.seed;
    if (!options.widthSet && header.width) options.width = header.width;
    if (!options.heightSet && header.height) options.height = header.height;
    if (!options.dpi && header.dpi > 0) options.dpi = header.dpi;
    if (!options.frames && header.frames > 0) options.frames = header.frames;
}
