#pragma once

/// The game's version, as --version prints it.
const char* GameVersion();
