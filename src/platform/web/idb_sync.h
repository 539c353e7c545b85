// The browser keeps the data folder in memory and copies it to IndexedDB on request.
#pragma once

#include <filesystem>

namespace platform {

namespace web {

/// Where the page mounts the IndexedDB copy (pre.js mounts it before main runs).
inline constexpr const char* kDataFolder = "/data";

/// Starts copying the data folder to IndexedDB now. Writes that land while a copy runs are
/// picked up by one more copy after it; the page counts finished copies in
/// Module.tablefootSyncs.
void PersistDataFolder();
/// The same, when `changed` lies in the data folder; other files stay in memory only.
void PersistIfStored(const std::filesystem::path& changed);

}  // namespace web

}  // namespace platform
