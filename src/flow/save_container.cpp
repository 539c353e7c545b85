/*
 * Carries the progress and settings records between their live owners and the JSON text of the
 * save file. For a save, Pack collects the owners' records and ToJson writes them; for a load,
 * FromJson builds new records from the text and Unpack hands them over. FromJson touches no live
 * object, so a refused document leaves the game's state as it was. The records are held by shared
 * pointers, so after Unpack the container and the owner refer to the same ones.
 */
#include "flow/save_container.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "flow/save_manager.h"
#include "platform/storage/outside_json.h"

namespace SaveLoad {

namespace {

using json = nlohmann::json;

std::string Bool(bool b) {
    return b ? "true" : "false";
}

/// Why the member cannot be read, or empty when `out` was set.
std::string ReadInt(const json& record, const char* record_name, const char* name, int& out) {
    // A missing member is no error: out keeps the default it came with.
    auto it = record.find(name);
    if (it == record.end()) return {};
    const std::string where = std::string(record_name) + "." + name;
    if (!it->is_number_integer()) return where + " is not an integer";
    // Unsigned numbers are compared as such, since 18446744073709551615 read as a signed 64-bit
    // value would wrap to -1 and pass.
    const bool fits = it->is_number_unsigned()
                          ? it->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                          : it->get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                                it->get<int64_t>() <= std::numeric_limits<int32_t>::max();
    if (!fits) return where + " does not fit in 32 bits";
    out = static_cast<int>(it->get<int64_t>());
    return {};
}

std::string ReadBool(const json& record, const char* name, bool& out) {
    auto it = record.find(name);
    if (it == record.end()) return {};
    if (!it->is_boolean()) return std::string("SettingsDataPackage.") + name + " is not a boolean";
    out = it->get<bool>();
    return {};
}

}  // namespace

void SaveContainer::Pack() {
    PlayerDataPackage = Singleton<Player>::Instance()->Pack();
    SettingsDataPackage = Singleton<PlayerSettings>::Instance()->Pack();
}

void SaveContainer::Unpack() {
    // The load signal fires whenever the owner exists, even if the document lacked the record and
    // the owner kept its present one.
    if (Player* player = Singleton<Player>::InstanceNoVerbose()) {
        if (PlayerDataPackage) {
            player->PlayerData = PlayerDataPackage;
            // Clamping comes before the signal, so listeners see a level already brought into the
            // upgrade table.
            player->ClampKickPowerLevel();
        }
        SaveManager::PlayerDataLoaded.Fire();
    }
    if (PlayerSettings* settings = Singleton<PlayerSettings>::InstanceNoVerbose()) {
        if (SettingsDataPackage) settings->SettingsData = SettingsDataPackage;
        SaveManager::SettingsDataLoaded.Fire();
    }
}

// ProgressCode::Read compares this text byte for byte with what a code carries, so another member
// order or added white space would make it refuse codes made before the change. An absent record
// is written with its defaults.
std::string SaveContainer::ToJson() const {
    // The members share their types' names, so the leading :: is needed to name the type.
    const auto p = PlayerDataPackage ? *PlayerDataPackage : ::PlayerDataPackage{};
    const auto s = SettingsDataPackage ? *SettingsDataPackage : ::SettingsDataPackage{};
    std::string out;
    out.reserve(192);
    out += "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":" + std::to_string(p.LastUnlockedLevel);
    out += ",\"KickPowerLevel\":" + std::to_string(p.KickPowerLevel);
    out += ",\"TotalCoins\":" + std::to_string(p.TotalCoins);
    out += "},\"SettingsDataPackage\":{\"music\":" + Bool(s.music);
    out += ",\"fx\":" + Bool(s.fx);
    // The name may be any string from a loaded file, so the JSON library quotes and escapes it;
    // invalid UTF-8 becomes a replacement character instead of an exception.
    out += ",\"controlsType\":" + json(s.controlsType).dump(-1, ' ', false, json::error_handler_t::replace);
    out += "}}";
    return out;
}

platform::Expected<SaveContainer> SaveContainer::FromJson(std::string_view text) {
    platform::JsonFault fault;
    std::optional<json> parsed = platform::ParseOutsideJson(text, fault);
    if (!parsed) return platform::Expected<SaveContainer>::Failure("the file is not JSON: " + fault.Text());
    const json& root = *parsed;
    if (!root.is_object())
        return platform::Expected<SaveContainer>::Failure("the document is not a JSON object");

    SaveContainer c;
    std::string why;
    // A null record counts as absent and leaves the pointer empty, so Unpack keeps the owner's
    // record.
    if (auto it = root.find("PlayerDataPackage"); it != root.end() && !it->is_null()) {
        if (!it->is_object())
            return platform::Expected<SaveContainer>::Failure("PlayerDataPackage is not an object");
        auto p = std::make_shared<::PlayerDataPackage>();
        // Each name is paired with the address of its field, so one loop reads all three and stops
        // at the first error.
        for (auto [name, field] : {std::pair{"LastUnlockedLevel", &p->LastUnlockedLevel},
                                   std::pair{"KickPowerLevel", &p->KickPowerLevel},
                                   std::pair{"TotalCoins", &p->TotalCoins}})
            if (!(why = ReadInt(*it, "PlayerDataPackage", name, *field)).empty())
                return platform::Expected<SaveContainer>::Failure(why);
        // An edited value the game cannot use is brought into range, and the rest of the record
        // stands: the level (whose number, index + 1, must fit an int) and the kick-power level
        // (brought into the upgrade table by Unpack) from 0; coins below 0 are a balance too.
        p->LastUnlockedLevel = std::clamp(p->LastUnlockedLevel, 0, MAX_LEVEL_INDEX);
        p->KickPowerLevel = std::max(p->KickPowerLevel, 0);
        c.PlayerDataPackage = std::move(p);
    }
    if (auto it = root.find("SettingsDataPackage"); it != root.end() && !it->is_null()) {
        if (!it->is_object())
            return platform::Expected<SaveContainer>::Failure("SettingsDataPackage is not an object");
        auto s = std::make_shared<::SettingsDataPackage>();
        if (!(why = ReadBool(*it, "music", s->music)).empty())
            return platform::Expected<SaveContainer>::Failure(why);
        if (!(why = ReadBool(*it, "fx", s->fx)).empty())
            return platform::Expected<SaveContainer>::Failure(why);
        if (auto ct = it->find("controlsType"); ct != it->end() && !ct->is_null()) {
            if (!ct->is_string())
                return platform::Expected<SaveContainer>::Failure(
                    "SettingsDataPackage.controlsType is not a string");
            s->controlsType = ct->get<std::string>();
        }
        c.SettingsDataPackage = std::move(s);
    }
    return c;
}

}  // namespace SaveLoad
