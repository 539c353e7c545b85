/*
 * Turns a single pointer into aiming and kicking. An active rod arms the controller, a press
 * starts the aim, sideways movement turns the angle, and letting go fires EvKick. A press that is
 * too short, or a rise beyond releaseHeight, fires EvMouseRelease instead and leaves the rod
 * armed; a kick disarms it until the next EvRodActive. Distances are divided by the dots per inch,
 * so the same finger movement counts alike on different screens.
 */
#include "presentation/touch_controller.h"

#include "platform/core/scene.h"
#include "presentation/direction_visualiser.h"
#include "presentation/touch_visualizer.h"
#include "table/table.h"

void TouchController::Awake() {
    GetScene().GetInput().multiTouchEnabled = false;
    SubscribeBound(Table::EvRodActive, this, [this](Rod*) { OnActiveRod(); });
}

float TouchController::Density() const {
    const float dpi = GetScene().GetInput().screen.dpi;
    return dpi > 0 ? dpi : kFallbackDpi;
}

// The pointer may already be down when a rod becomes active. Calling OnMouseDown here starts the
// aim from its present position without a new press; with no button held it does nothing.
void TouchController::OnActiveRod() {
    activeRod = true;
    OnMouseDown();
}

void TouchController::OnMouseDown() {
    const Input& input = GetScene().GetInput();
    if (!input.GetMouseButton() || !activeRod) return;
    aiming = true;
    const Vec2 p = input.MousePosition();
    startPosition = prevPosition = Vec3(p, 0);
    mouseDownDate = GetScene().GetClock().Now();
    EvMouseDown.Fire();
    DirectionVisualiser::Instance->Show();
    touchVisualizer->Init(releaseHeight * Density());
    touchVisualizer->Show();
}

void TouchController::Update() {
    const Input& input = GetScene().GetInput();
    if (input.GetMouseButtonDown()) OnMouseDown();

    const Vec3 p(input.MousePosition(), 0);
    const float density = Density();
    if (input.GetMouseButton() && aiming) {
        const float dx = (p.x - prevPosition.x) / density;
        DirectionVisualiser::Instance->AddAngle(-(dx * angleDeltaFactor));
        EvAiming.Fire();
        touchVisualizer->UpdatePosition();
        if (aiming) {
            const float rise = (p.y - startPosition.y) / density;
            if (rise > releaseHeight) {
                aiming = false;
                DirectionVisualiser::Instance->Hide();
                touchVisualizer->Hide();
                EvMouseRelease.Fire();
            } else if (p.y < startPosition.y) {
                // Moves the origin down with the pointer, so the rise is measured from the lowest
                // point reached, not from where the press began.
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
                EvKick.Fire(DirectionVisualiser::Instance->CurrentAngle());
                activeRod = false;
            }
        }
        DirectionVisualiser::Instance->Hide();
        touchVisualizer->Hide();
    }

    // Stored last, because the sideways step above needs the previous frame's position.
    if (input.GetMouseButton()) prevPosition = p;
}
