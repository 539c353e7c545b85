// The engine's key-value preference store: integers and texts that outlive the app.
//
// One JSON object in one file, rewritten atomically at each change. Without Open the store
// lives in memory only. A file that cannot be read gives one warning and an empty store; it is
// moved aside to <file>.corrupt before the next write, so nothing in it is lost. A failed
// write gives one warning and keeps the value in memory; the next change writes everything.
// Main thread only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class PreferenceStore {
public:
    /// Loads the store from this file (a missing file is an empty store) and writes to it from now on.
    static void Open(const std::filesystem::path& file);
    /// Forgets the file and every value: back to an empty in-memory store.
    static void Close();

    static bool HasKey(std::string_view key);
    /// The integer under the key; the default when the key is missing or holds something else.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    /// The text under the key; the default when the key is missing or holds something else.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
};

}  // namespace platform
