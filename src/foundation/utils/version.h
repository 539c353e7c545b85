// The game's version, set once in CMakeLists.txt.
#pragma once

/// The version as --version prints it and the preference store records it.
const char* GameVersion();
