/*
 * Keeps the aim angle and shows it by turning this node, whose child markers turn with it. Awake
 * hides the node and builds the row; later angle changes go through UpdateVisual, which also moves
 * the node back onto its target. Setting the update flag rebuilds the row from the current fields.
 */
#include "match/presentation/direction_visualiser.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene.h"

void DirectionVisualiser::Awake() {
    Instance = this;
    Hide();
    Init();
}

void DirectionVisualiser::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DirectionVisualiser::Init() {
    if (distance > 0 && gaps <= 0) {
        // The row would never end.
        platform::Log::Warning(
            TypeName(), ":: (", Node().Name(), ") gaps must be above 0 when distance is ", distance);
        return;
    }
    // Single-precision countdown, so the marker count matches the row's authored numbers exactly.
    float remaining = distance;
    float z = 0;
    // Distance 1 with gaps 0.25 gives four markers, at 0, 0.25, 0.5 and 0.75; none stands at the
    // full distance.
    while (remaining > 0) {
        platform::SceneNode& marker = GetScene().Instantiate(*pointerPrefab, &Node());
        marker.SetLocalPosition(platform::Vec3(0, 0, z));
        marker.SetLocalScale(platform::Vec3(scale));
        // This sets only the marker's own flag, so it stays unseen while the parent node is
        // hidden.
        marker.SetActive(true);
        pointers.push_back(&marker);
        remaining -= gaps;
        z += gaps;
    }
}

void DirectionVisualiser::SetTarget(platform::SceneNode* node) {
    target = node;
    if (node) Node().SetPosition(node->Position());
}

void DirectionVisualiser::AddAngle(float delta) {
    // With a limit of 65, 60 plus 10 stops at 65. An angle of 80 from SetAngle also drops to 65 on
    // adding -5.
    currentAngle = std::clamp(currentAngle + delta, -kickMaxAngle, kickMaxAngle);
    UpdateVisual();
}

void DirectionVisualiser::SetAngle(float angle) {
    currentAngle = angle;
    UpdateVisual();
}

void DirectionVisualiser::UpdateVisual() {
    if (platform::SceneNode* t = target.Get()) Node().SetPosition(t->Position());
    Node().SetLocalEulerAngles(platform::Vec3(0, currentAngle, 0));
}

void DirectionVisualiser::Show() {
    Node().SetActive(true);
}

void DirectionVisualiser::Hide() {
    currentAngle = 0;
    Node().SetActive(false);
}

void DirectionVisualiser::Update() {
    if (!update) return;
    // Init only appends, so the old markers must go first.
    for (platform::SceneNode* p : pointers) GetScene().Destroy(p);
    pointers.clear();
    Init();
    update = false;
}
