/*
 * Keeps a screen-high band's top edge on the release line and hands the finger's place to the
 * deformer. Show stamps the start time and pointer of an aim; UpdatePosition then measures the
 * line from the lowest pointer seen since. UpdateSize fills bottomLeftPoint and diff, which
 * UpdatePosition reads, so the fit has to come before the placement.
 */
#include "match/presentation/touch_visualizer.h"

#include <algorithm>

#include "match/presentation/touch_visualizer_deformer.h"
#include "platform/camera/camera.h"
#include "platform/camera/plane.h"
#include "platform/core/scene.h"
#include "platform/graphics/mesh_renderer.h"

void TouchVisualizer::Init(float maxDelta) {
    maxDeltaHeightPixels = maxDelta;
    TakeScreenFraction();
}

void TouchVisualizer::TakeScreenFraction() {
    const float height = static_cast<float>(GetScene().GetInput().screen.height);
    // Zeroing the pixels makes later calls do nothing until a new height is stored, and a screen
    // without height leaves them waiting: 240 pixels on a 1200-pixel screen become 0.2.
    if (maxDeltaHeightPixels > 0 && height > 0) {
        maxDeltaHeight = maxDeltaHeightPixels / height;
        maxDeltaHeightPixels = 0;
    }
}

void TouchVisualizer::Init() {
    camera = platform::Camera::Main(GetScene());
    if (auto* renderer = Node().GetComponent<platform::MeshRenderer>(); renderer && renderer->material) {
        // Its own instance: the fade must not reach other users of the authored material.
        renderer->material = std::make_shared<platform::Material>(*renderer->material);
        material = renderer->material;
    }
    deformer = Node().GetComponent<TouchVisualizerDeformer>();
    UpdateSize();
}

void TouchVisualizer::Show() {
    if (!camera) Init();
    startDate = GetScene().GetClock().Now();
    Node().SetActive(true);
    if (camera) startPosition = camera->ScreenToViewportPoint(GetScene().GetInput().MousePosition());
}

void TouchVisualizer::Hide() {
    Node().SetActive(false);
}

void TouchVisualizer::UpdateSize() {
    if (!camera || !(GetScene().GetInput().screen.height > 0)) return;
    const platform::Plane plane(Node().Forward(), Node().Position());
    const platform::Ray bottomLeft = camera->ViewportPointToRay(platform::Vec3(0, 0, 0));
    float enter = 0;
    if (!plane.Raycast(bottomLeft, enter)) return;
    const platform::Vec3 bl = bottomLeft.GetPoint(enter);
    const platform::Ray topRight = camera->ViewportPointToRay(platform::Vec3(1, 1, 0));
    if (!plane.Raycast(topRight, enter)) return;
    const platform::Vec3 tr = topRight.GetPoint(enter);
    const platform::SceneNode* parent = Node().Parent();
    // Scale and position are set in the parent's space, so both corners are taken there first.
    const platform::Vec3 blLocal = parent ? parent->InverseTransformPoint(bl) : bl;
    const platform::Vec3 trLocal = parent ? parent->InverseTransformPoint(tr) : tr;
    bottomLeftPoint = blLocal;
    diff = trLocal - blLocal;
    // The mesh is one unit wide and high, so the scale is the visible size itself; 1.1 overhangs
    // each side by 5% of the width.
    Node().SetLocalScale(platform::Vec3(diff.x * widthScale, diff.y, 0));
}

void TouchVisualizer::UpdatePosition() {
    if (!camera) return;
    // A minimised window has no height: no viewport point, nothing to place.
    const float height = static_cast<float>(GetScene().GetInput().screen.height);
    if (!(height > 0)) return;
    TakeScreenFraction();
    const platform::Vec3 v = camera->ScreenToViewportPoint(GetScene().GetInput().MousePosition());
    const float e = static_cast<float>(GetScene().GetClock().Now() - startDate);
    float h = maxDeltaHeight;
    // The opacity test grants one more step after the time runs out, so a long frame cannot leave
    // the fade short of the curve's end.
    if (material && (appearDuration > e || material->color.a < alpha)) {
        // No fade time: the curve's end value at once, not a division by zero.
        const float t = appearDuration > 0 ? std::clamp(e / appearDuration, 0.0f, 1.0f) : 1.0f;
        const float k = appearCurve.Evaluate(t);
        material->color.a = alpha * k;
        h = maxDeltaHeight * k;
    }
    // A finger moving down takes the release line with it.
    if (v.y < startPosition.y) startPosition = v;
    // Subtracting half the band's height puts its top at startPosition.y + h: 0.3 and 0.2 give a
    // centre at 0 and a top at 0.5. A finger at 0.4 then pulls the edge down by 0.1.
    Node().SetLocalPosition(platform::Vec3(bottomLeftPoint.x + 0.5f * diff.x,
                                           bottomLeftPoint.y + diff.y * (startPosition.y + h - 0.5f),
                                           bottomLeftPoint.z));
    if (deformer) deformer->offset = platform::Vec3(v.x / widthScale - 0.5f, h - (v.y - startPosition.y), 0);
}

void TouchVisualizer::LateUpdate() {
    if (!camera) Init();
    if (!camera) return;
    const float focal = camera->FocalLength();
    if (focal != prevFocalLength) {
        prevFocalLength = focal;
        UpdateSize();
        UpdatePosition();
    }
}
