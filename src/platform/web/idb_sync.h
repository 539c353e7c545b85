// The browser keeps the data folder in memory and copies it to IndexedDB on request.
#pragma once

namespace web {

/// Starts copying the data folder to IndexedDB now. Writes that land while a copy runs are
/// picked up by one more copy after it; the page counts finished copies in
/// Module.tablefootSyncs.
void PersistDataFolder();

}  // namespace web
