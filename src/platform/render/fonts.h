// Where the UI fonts are looked for.
#pragma once

#include <string>
#include <vector>

namespace platform {

/// Font files tried in order, for the regular and the bold face.
struct FontPaths {
    std::vector<std::string> regular;
    std::vector<std::string> bold;
    /// The Debian DejaVu paths first, then those of other common layouts.
    static FontPaths Defaults();
    /// The faces shipped with a program: DejaVuSans.ttf and DejaVuSans-Bold.ttf in `folder`.
    static FontPaths InFolder(const std::string& folder);
};

}  // namespace platform
