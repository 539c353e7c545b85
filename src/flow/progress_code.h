// Progress that moves between devices: the save file as a text code, and back.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/storage/result.h"

namespace ProgressCode {

/// The tag every progress code starts with (then its version and a dot).
inline constexpr std::string_view kTag = "tf";

/// The code of the save file at `save`.
platform::Expected<std::string> Export(const std::filesystem::path& save);
/// The save file's bytes a code carries; refused when it is damaged, foreign, or carries
/// something that is no save document.
platform::Expected<std::string> Read(std::string_view code);
/// Replaces the save file at `save` with what the code carries, atomically; a refused code
/// changes nothing.
platform::IoStatus Import(const std::filesystem::path& save, std::string_view code);

}  // namespace ProgressCode
