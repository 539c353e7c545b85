/*
 * Each setter writes the shared settings record and then fires its own signal; Awake funnels the
 * three signals into PlayerSettingsChanged, which SaveManager answers by saving. The record must
 * therefore be written before the signal is fired.
 */
#include "flow/player_settings.h"

void PlayerSettings::Awake() {
    Bind(ControlsTypeChanged.Subscribe([] { PlayerSettingsChanged.Fire(); }));
    Bind(MusicChanged.Subscribe([](bool) { PlayerSettingsChanged.Fire(); }));
    Bind(FxChanged.Subscribe([](bool) { PlayerSettingsChanged.Fire(); }));
}

std::string PlayerSettings::ControlsType() {
    return Instance()->SettingsData->controlsType;
}

void PlayerSettings::SetControlsType(const std::string& name) {
    Instance()->SettingsData->controlsType = name;
    ControlsTypeChanged.Fire();
}

void PlayerSettings::SetMusic(bool on) {
    // The record pointer is public and can be empty; a new record starts with the other settings
    // at their defaults.
    if (!SettingsData) SettingsData = std::make_shared<SettingsDataPackage>();
    SettingsData->music = on;
    MusicChanged.Fire(on);
}

void PlayerSettings::SetFx(bool on) {
    if (!SettingsData) SettingsData = std::make_shared<SettingsDataPackage>();
    SettingsData->fx = on;
    FxChanged.Fire(on);
}

std::shared_ptr<SettingsDataPackage> PlayerSettings::Pack() {
    // The fallback record is not kept as the live one, so changes made to it don't reach these
    // settings.
    return SettingsData ? SettingsData : std::make_shared<SettingsDataPackage>();
}

void PlayerSettings::UnPack(std::shared_ptr<SettingsDataPackage> package) {
    if (package) SettingsData = std::move(package);
}
