// The single pointer turned into the game's four aim events: an aim begins, changes, is given
// up, or kicks at the aim angle.
#pragma once

#include "foundation/signals/signal.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_event_system.h"

class TouchVisualizer;

class TouchController : public platform::Component {
public:
    /// An aim has begun.
    static inline Signal<> EvMouseDown;
    /// The current aim was given up without a kick.
    static inline Signal<> EvMouseRelease;
    /// Once per frame while aiming with the pointer held.
    static inline Signal<> EvAiming;
    /// Kick now; payload: the aim angle in degrees.
    static inline Signal<float> EvKick;

    /// Dots per inch used where the platform reports no density.
    static constexpr float kFallbackDpi = 96;

    /// Upward finger travel, in inches, that gives up the aim.
    float releaseHeight = 0.5f;
    /// Degrees of aim per inch of sideways finger travel.
    float angleDeltaFactor = 120;
    /// Seconds a press must last for its release to kick.
    float minTapTimeToKick = 0.2f;
    /// The finger stretch visual; set in the scene.
    TouchVisualizer* touchVisualizer = nullptr;

    /// Same as the rod-active handler: a rod is ready, and a held finger starts aiming at once.
    void OnActiveRod();
    /// Starts an aim if the pointer is held and a rod is ready.
    void OnMouseDown();

    /// Whether the saved drag scheme is InverseDragControls (drag right turns the aim right);
    /// any other name, or no settings, is the same-way scheme (drag right turns it left).
    static bool InverseDrag();

    bool IsAiming() const { return aiming; }
    bool IsRodActive() const { return activeRod; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    /// The press began on the UI (a button, a window's backdrop): it is the UI's, not an aim.
    bool PressTakenByUI();
    platform::Ref<platform::UIEventSystem> uiEvents;
    float Density() const;
    /// The pointer in inches from the screen's bottom-left corner. Pixels change with the render
    /// size; inches do not, so a press keeps its meaning when the canvas is resized under it.
    platform::Vec3 PointerInches() const;
    void HideVisuals();

    bool aiming = false;
    /// The scheme, read when an aim begins.
    bool inverseDrag = false;
    bool activeRod = false;
    double mouseDownDate = 0;
    /// The lowest point of the current aim and the previous frame's pointer, in inches.
    platform::Vec3 startPosition{0};
    platform::Vec3 prevPosition{0};
};
