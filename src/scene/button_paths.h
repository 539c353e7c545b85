// The buttons of the game's screens by path, "<window>/<button>": what an input file, a
// recording and the built-in player may press.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace scene {

/// Every button the game's screens have, in the order the README lists them.
const std::vector<std::string>& ButtonPaths();

/// Whether `path` names one of them.
bool IsButtonPath(std::string_view path);

}  // namespace scene
