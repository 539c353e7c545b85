// The engine's key-value preference store: integers and texts that outlive the app.
//
// One JSON object in one file, rewritten atomically at each change; each scene holds one
// (Scene::Preferences). Without Open the store lives in memory only. A file that cannot be read gives one
// warning and an empty store; it is moved aside to <file>.corrupt before the next write, so nothing in it is
// lost. A failed write gives one warning and keeps the value in memory; the next change writes everything.
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class PreferenceStore {
public:
    PreferenceStore();
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    /// Loads the store from this file (a missing file is an empty store) and writes to it from now on.
    void Open(const std::filesystem::path& file);
    /// Forgets the file and every value: back to an empty in-memory store.
    void Close();

    bool HasKey(std::string_view key) const;
    /// The integer under the key; the default when the key is missing or holds something else.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    /// The text under the key; the default when the key is missing or holds something else.
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    struct State;  // defined with the functions

private:
    std::unique_ptr<State> state_;
};

}  // namespace platform
