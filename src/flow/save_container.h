// The save file's document: the progress and settings records, and its exact one-line JSON.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "flow/player.h"
#include "flow/player_settings.h"
#include "platform/storage/result.h"

namespace SaveLoad {

struct SaveContainer {
    std::shared_ptr<::PlayerDataPackage> PlayerDataPackage;
    std::shared_ptr<::SettingsDataPackage> SettingsDataPackage;

    /// Gathers the live records of the scene's player and settings.
    void Pack();
    /// Hands the records to their owners, announcing each load; the kick-power level is brought
    /// into the upgrade table on the way.
    void Unpack();

    /// Compact JSON: members in field order, no white space, no trailing newline.
    std::string ToJson() const;
    /// A member of another type or a number beyond 32 bits refuses the whole document. A level
    /// below 0 reads as 0 (beyond the last level as the last), a kick-power level below 0 as 0;
    /// coins below 0 are kept. A missing record reads as absent; a missing member as its default.
    static platform::Expected<SaveContainer> FromJson(std::string_view json);
};

}  // namespace SaveLoad
