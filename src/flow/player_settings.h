// The player's preferences: music, effects and the drag-control scheme.
#pragma once

#include <memory>
#include <string>

#include "foundation/progress/drag_scheme.h"
#include "foundation/signals/signal.h"
#include "foundation/singleton/singleton.h"

namespace PlayerControl {

/// Names of the two drag-control schemes.
struct ControlsTypes {
    static constexpr const char* SameWayDragControls = "SameWayDragControls";
    static constexpr const char* InverseDragControls = "InverseDragControls";
};

}  // namespace PlayerControl

/// The settings record stored in the save file.
struct SettingsDataPackage {
    bool music = false;
    bool fx = false;
    std::string controlsType;
};

class PlayerSettings : public Singleton<PlayerSettings>, public DragScheme {
public:
    bool InverseDrag() const override {
        return SettingsData &&
               SettingsData->controlsType == PlayerControl::ControlsTypes::InverseDragControls;
    }

    static inline Signal<> PlayerSettingsChanged;
    static inline Signal<> ControlsTypeChanged;
    static inline Signal<bool> MusicChanged;
    static inline Signal<bool> FxChanged;

    /// The live record; replaced as a whole when a save file is loaded.
    std::shared_ptr<SettingsDataPackage> SettingsData = std::make_shared<SettingsDataPackage>();

    bool Music() const { return SettingsData->music; }
    bool Fx() const { return SettingsData->fx; }

    /// The scheme of the scene's settings; setting it always announces a change, even to the same name.
    static std::string ControlsType();
    static void SetControlsType(const std::string& name);
    /// Switch music or effects: stores the state and fires MusicChanged or FxChanged, which
    /// announces the change (and so saves), even when the state is the same.
    void SetMusic(bool on);
    void SetFx(bool on);

    /// The live record itself (not a copy), or a new default one when there is none.
    std::shared_ptr<SettingsDataPackage> Pack();
    void UnPack(std::shared_ptr<SettingsDataPackage> package);

protected:
    void Awake() override;
};
