// Keeps progress and settings in one JSON file in the data folder, rewritten at every change.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "foundation/signals/signal.h"
#include "foundation/singleton/singleton.h"
#include "platform/storage/result.h"

class SaveManager : public Singleton<SaveManager> {
public:
    static inline Signal<> PlayerDataLoaded;
    static inline Signal<> SettingsDataLoaded;
    static inline Signal<> RequestSave;
    static inline Signal<> RequestLoad;
    static inline Signal<> NoSaveData;

    /// File name inside the persistent data folder.
    std::string SavePath = "Saves.dat";

    void Save();
    void Load();
    /// The whole file at `path` as UTF-8 text; the reason when it cannot be read or is no
    /// UTF-8 (a link in its place is refused, never followed).
    platform::Expected<std::string> LoadLocalJson(const std::string& path) const;
    /// Replaces the file's bytes atomically; false (with the reason) when the write failed.
    bool SaveJSON(const std::string& path, const std::string& json, std::string& error);
    static void PurgeData();

protected:
    void Start() override;

private:
    std::filesystem::path FullPath() const;
    bool HasSaveFile() const;

    /// The file on disk could not be read: it is moved aside before the next save.
    bool unreadable_ = false;
    /// It could not even be moved aside: the game plays on without saving.
    bool savingOff_ = false;
};
