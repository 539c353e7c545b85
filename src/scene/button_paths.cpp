/*
 * Builds the list of pressable button paths once and answers membership with a linear search over
 * it. The fixed names come first and the numbered level tiles follow, so the list grows with
 * LevelMap::kLevelsPerPage.
 */
#include "scene/button_paths.h"

#include <algorithm>

#include "flow/windows/level_map_page.h"

namespace scene {

const std::vector<std::string>& ButtonPaths() {
    // The lambda runs on the first call only, so the returned reference stays valid and later
    // calls cost nothing.
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> p = {
            "failView/next",         "winView/next",         "winView/restart",       "ui/reset",
            "menuButtons/gear",      "menuButtons/shop",     "settingsView/music",    "settingsView/fx",
            "settingsView/controls", "settingsView/aim",     "settingsView/back",     "pauseView/resume",
            "pauseView/settings",    "pauseView/quit",       "shopView/buy",          "shopView/close",
            "tutor/close",           "gameView/levelButton", "levelMapView/prevPage", "levelMapView/nextPage",
            "levelMapView/close",    "levelMapView/daily",   "winView/share",
        };
        // The map's level tiles, one per level of a page.
        for (int i = 1; i <= LevelMap::kLevelsPerPage; ++i)
            p.push_back("levelMapView/cell" + std::to_string(i));
        return p;
    }();
    return paths;
}

bool IsButtonPath(std::string_view path) {
    const auto& paths = ButtonPaths();
    // Compares whole paths exactly: "shopView" alone or an empty path is not found.
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

}  // namespace scene
