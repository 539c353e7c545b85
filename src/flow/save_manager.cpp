/*
 * Loads the save file at start and writes it again on each save request. Changes of player data or
 * settings reach Save through RequestSave, and Save packs the live records and replaces the file
 * as a whole. Load and Save share two flags: unreadable_ marks a file that must be moved aside
 * before the next write, and savingOff_ stops writing once that move failed.
 */
#include "flow/save_manager.h"

#include "flow/player.h"
#include "flow/player_settings.h"
#include "flow/save_container.h"
#include "foundation/text/utf8.h"
#include "foundation/utils/scene_ext.h"
#include "platform/core/log.h"
#include "platform/storage/storage.h"

void SaveManager::Start() {
    // Loading comes before the bindings, so changes announced while the file is unpacked do not
    // yet lead to a save through them.
    Load();
    Bind(RequestLoad.Subscribe([this] { Load(); }));
    Bind(RequestSave.Subscribe([this] { Save(); }));
    Bind(PlayerSettings::PlayerSettingsChanged.Subscribe([] { RequestSave.Fire(); }));
    Bind(Player::PlayerDataChanged.Subscribe([] { RequestSave.Fire(); }));
}

std::filesystem::path SaveManager::FullPath() const {
    return GetScene().DataFolder() / SavePath;
}

bool SaveManager::HasSaveFile() const {
    return platform::Storage::Exists(FullPath());
}

void SaveManager::Save() {
    SaveLoad::SaveContainer container;
    container.Pack();
    const std::filesystem::path path = FullPath();
    if (!path.parent_path().empty()) platform::Storage::CreateDirectories(path.parent_path());

    if (savingOff_) return;
    // Nothing the player had is destroyed: a file that could not be read is renamed aside,
    // never written over, and never over an earlier kept copy.
    if (unreadable_) {
        auto aside = platform::Storage::MoveAside(path);
        // The unreadable file is still at the path, so writing now would destroy it; later saves
        // return at the savingOff_ check.
        if (!aside) {
            savingOff_ = true;
            platform::Log::Warning(SceneExt::ComponentName(*this),
                                   " Failed to serialize data. Reason: ",
                                   aside.Error(),
                                   "; playing on without saving");
            return;
        }
        // Cleared once the file has moved, so later saves write straight to the path.
        unreadable_ = false;
        platform::Log::Warning(
            SceneExt::ComponentName(*this), " kept the unreadable save file as ", aside->string());
    }
    std::string error;
    if (!SaveJSON(path.string(), container.ToJson(), error))
        platform::Log::Warning(SceneExt::ComponentName(*this), " Failed to serialize data. Reason: ", error);
}

void SaveManager::Load() {
    const std::filesystem::path path = FullPath();
    if (!platform::Storage::Exists(path)) {
        NoSaveData.Fire();
        return;
    }
    auto text = LoadLocalJson(path.string());
    if (!text) {
        // The records in memory stay untouched; this flag is what tells the next Save not to
        // overwrite the file.
        unreadable_ = true;
        platform::Log::Warning(
            SceneExt::ComponentName(*this), " Failed to deserialize data. Reason: ", text.Error());
        return;
    }
    auto container = SaveLoad::SaveContainer::FromJson(*text);
    if (!container) {
        unreadable_ = true;
        platform::Log::Warning(
            SceneExt::ComponentName(*this), " Failed to deserialize data. Reason: ", container.Error());
        return;
    }
    unreadable_ = false;
    SaveLoad::SaveContainer loaded = std::move(container).Value();
    loaded.Unpack();
}

platform::Expected<std::string> SaveManager::LoadLocalJson(const std::string& path) const {
    auto bytes = platform::Storage::ReadDataFile(path);
    if (!bytes) return bytes;
    // Bytes are checked before parsing, so the reason can give the position of the first bad one.
    if (const size_t bad = utf8::FirstInvalidByte(*bytes); bad != std::string::npos)
        return platform::Expected<std::string>::Failure("the file is not UTF-8 text (byte " +
                                                        std::to_string(bad) + " of " +
                                                        std::to_string(bytes->size()) + ")");
    return bytes;
}

bool SaveManager::SaveJSON(const std::string& path, const std::string& json, std::string& error) {
    platform::IoStatus s = platform::Storage::AtomicReplace(path, json);
    if (!s) error = s.error;
    return s.ok;
}

// Deletes the file alone and leaves the records in memory as they are; without a manager or a file
// it does nothing.
void SaveManager::PurgeData() {
    SaveManager* manager = InstanceNoVerbose();
    if (!manager || !manager->HasSaveFile()) return;
    if (platform::Storage::Delete(manager->FullPath())) platform::Log::Line("Save data cleared successfully");
}
