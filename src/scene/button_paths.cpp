#include "scene/button_paths.h"

#include <algorithm>

namespace scene {

const std::vector<std::string_view>& ButtonPaths() {
    static const std::vector<std::string_view> paths = {
        "failView/next",
        "winView/next",
        "winView/restart",
        "ui/reset",
        "menuButtons/gear",
        "menuButtons/shop",
        "settingsView/music",
        "settingsView/fx",
        "settingsView/controls",
        "settingsView/back",
        "pauseView/resume",
        "pauseView/settings",
        "pauseView/quit",
        "shopView/buy",
        "shopView/close",
        "tutor/close",
    };
    return paths;
}

bool IsButtonPath(std::string_view path) {
    const auto& paths = ButtonPaths();
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

}  // namespace scene
