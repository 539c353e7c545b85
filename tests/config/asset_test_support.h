// Shared set-up of the asset tests: a registry holding a stand-in for every template the
// content names, and the paths of the real and fixture asset folders.
#pragma once

#include <filesystem>
#include <string>

#include "platform/core/template.h"

namespace asset_test {

inline const char* const kTemplateNames[] = {
    "man", "bar", "handle", "plug", "shadow", "separator", "pointer", "coin"};

/// Stand-ins that build nothing: the loader only needs the names to resolve.
inline platform::TemplateRegistry StandInTemplates() {
    platform::TemplateRegistry registry;
    for (const char* name : kTemplateNames)
        registry.Add(platform::Template{name, [](platform::SceneNode&) {}});
    return registry;
}

inline std::filesystem::path RealAssets() {
    return std::filesystem::path(TABLEFOOT_SOURCE_DIR) / "assets";
}

inline std::filesystem::path Fixtures() {
    return std::filesystem::path(TABLEFOOT_SOURCE_DIR) / "tests" / "config" / "fixtures";
}

}  // namespace asset_test
