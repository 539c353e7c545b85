/*
 * Turns a press and drag into an aim, and its release into a kick. An aim begins only with a
 * button down, an active rod and a press the UI has not taken; sideways drag then turns the
 * direction visualiser. Lifting the finger after a long enough hold fires EvKick and uses up the
 * active rod. Giving up, by a short press, a rise above releaseHeight or a missed release, fires
 * EvMouseRelease and leaves the rod active for another press.
 */
#include "match/presentation/touch_controller.h"

#include "foundation/progress/drag_scheme.h"
#include "match/presentation/direction_visualiser.h"
#include "match/presentation/touch_visualizer.h"
#include "match/table/table.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"

void TouchController::Awake() {
    GetScene().GetInput().multiTouchEnabled = false;
    platform::SubscribeBound(Table::EvRodActive, this, [this](Rod*) { OnActiveRod(); });
}

void TouchController::Start() {
    // Without these the aim cannot be shown; say so once instead of failing at the first press.
    if (!DirectionVisualiser::Instance)
        platform::Log::Warning(TypeName(), ":: (", Node().Name(), ") no direction visualiser");
    if (!touchVisualizer) platform::Log::Warning(TypeName(), ":: (", Node().Name(), ") no touch visualizer");
}

float TouchController::Density() const {
    const float dpi = GetScene().GetInput().screen.dpi;
    return dpi > 0 ? dpi : kFallbackDpi;
}

platform::Vec3 TouchController::PointerInches() const {
    // Working in inches makes the same finger travel turn the aim equally on screens of different
    // density.
    return platform::Vec3(GetScene().GetInput().MousePosition() / Density(), 0);
}

bool TouchController::PressTakenByUI() {
    if (!uiEvents) uiEvents = GetScene().First<platform::UIEventSystem>();
    return uiEvents && uiEvents->PressHeldByUI();
}

bool TouchController::InverseDrag() {
    return DragScheme::CurrentIsInverse();
}

void TouchController::OnActiveRod() {
    activeRod = true;
    // A finger already down when the rod becomes active starts aiming at once, without a new
    // press.
    OnMouseDown();
}

void TouchController::OnMouseDown() {
    const platform::Input& input = GetScene().GetInput();
    if (!input.GetMouseButton() || !activeRod || PressTakenByUI()) return;
    aiming = true;
    // Read once per press, so a settings change cannot flip the direction in the middle of a drag.
    inverseDrag = InverseDrag();
    startPosition = prevPosition = PointerInches();
    mouseDownDate = GetScene().GetClock().Now();
    EvMouseDown.Fire();
    if (DirectionVisualiser::Instance) DirectionVisualiser::Instance->Show();
    if (touchVisualizer) {
        // releaseHeight is in inches, and the visualizer is given pixels.
        touchVisualizer->Init(releaseHeight * Density());
        touchVisualizer->Show();
    }
}

void TouchController::Update() {
    const platform::Input& input = GetScene().GetInput();
    if (input.GetMouseButtonDown()) OnMouseDown();

    // The finger lifted while the game was paused: the release was never seen, so the aim is given up.
    if (aiming && !input.GetMouseButton() && !input.GetMouseButtonUp()) {
        aiming = false;
        HideVisuals();
        EvMouseRelease.Fire();
    }

    const platform::Vec3 p = PointerInches();
    if (input.GetMouseButton() && aiming) {
        const float dx = p.x - prevPosition.x;
        if (DirectionVisualiser::Instance)
            DirectionVisualiser::Instance->AddAngle((inverseDrag ? dx : -dx) * angleDeltaFactor);
        EvAiming.Fire();
        if (touchVisualizer) touchVisualizer->UpdatePosition();
        // EvAiming's handlers have run since the last check, so the flag is tested again.
        if (aiming) {
            const float rise = p.y - startPosition.y;
            if (rise > releaseHeight) {
                aiming = false;
                HideVisuals();
                EvMouseRelease.Fire();
            } else if (p.y < startPosition.y) {
                // The start follows the finger down, so the rise counts from the lowest point.
                // With a releaseHeight of 0.5, a press at 1.0 dragged down to 0.6 is given up
                // above 1.1, not 1.5.
                startPosition = p;
            }
        }
    }

    if (input.GetMouseButtonUp()) {
        if (aiming && activeRod) {
            aiming = false;
            const double held = GetScene().GetClock().Now() - mouseDownDate;
            if (held < minTapTimeToKick) {
                EvMouseRelease.Fire();
            } else {
                // Read before Hide, which resets the angle.
                EvKick.Fire(DirectionVisualiser::Instance ? DirectionVisualiser::Instance->CurrentAngle()
                                                          : 0.0f);
                // Cleared only after a kick; the next aim has to wait for another EvRodActive.
                activeRod = false;
            }
        }
        HideVisuals();
    }

    // Kept last, since the drag above needs the previous frame's position.
    if (input.GetMouseButton()) prevPosition = p;
}

void TouchController::HideVisuals() {
    if (DirectionVisualiser::Instance) DirectionVisualiser::Instance->Hide();
    if (touchVisualizer) touchVisualizer->Hide();
}
