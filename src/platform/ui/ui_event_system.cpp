/*
 * Turns the frame's latched pointer state into hover, press and click on buttons. The first query
 * or Update in a frame runs Process, which hit-tests the pointer, begins or ends a press and
 * refreshes the flags the buttons show; later calls in that frame reuse the stored result. A
 * finished click is only noted there and fires from Update, so a query made by another component
 * never runs click callbacks.
 */
#include "platform/ui/ui_event_system.h"

#include "platform/core/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_button.h"
#include "platform/ui/ui_graphic.h"

namespace platform {

namespace {

/// The nearest button on the node or above it inside its canvas, when it takes input.
UIButton* ButtonOf(const SceneNode* node) {
    for (const SceneNode* n = node; n; n = n->Parent()) {
        // The first enabled button settles the search: if it is not interactable the result is
        // nullptr, and an outer button does not get the press instead. A disabled button component
        // is passed over.
        if (UIButton* b = n->GetComponent<UIButton>(); b && b->Enabled())
            return b->IsInteractable() ? b : nullptr;
        if (n->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

}  // namespace

void UIEventSystem::Awake() {
    canvases_.reserve(8);
    runsWhilePaused = true;  // a paused game is resumed through its UI
}

UIEventSystem::Hit UIEventSystem::Raycast(Vec2 screen) {
    Hit hit;
    Canvas::Collect(GetScene(), canvases_);
    for (Canvas* canvas : canvases_) {
        // Draw order: every later hit lies on top of the earlier ones.
        canvas->Walk([&](const UIElementView& v) {
            // Skips this node only. The walk still visits its children, so a child reaching
            // outside its parent's rectangle can be hit.
            if (!v.blocksRaycasts || !v.rect.Contains(screen)) return;
            bool target = false;
            if (const UIButton* b = v.node->GetComponent<UIButton>())
                target = b->IsActiveAndEnabled() && b->interactable && v.interactable;
            // A raycastTarget graphic makes the node a target even when its button is not
            // interactable, so the press still counts as the UI's but clicks nothing.
            if (const UIGraphic* g = v.node->GetComponent<UIGraphic>())
                target = target || (g->IsActiveAndEnabled() && g->raycastTarget);
            if (target) hit.target = v.node;
        });
    }
    // Resolved once, after the walk, because only the topmost target matters.
    if (hit.target) hit.button = ButtonOf(hit.target);
    return hit;
}

bool UIEventSystem::Press(UIButton& button) {
    if (!button.IsInteractable()) return false;
    button.onClick.Fire(Unit{});
    UIButton::anyClick.Fire(Unit{});
    return true;
}

bool UIEventSystem::IsPointerOverUI() {
    EnsureProcessed();
    return overUI_;
}

bool UIEventSystem::PointerDownConsumed() {
    EnsureProcessed();
    return downConsumed_;
}

bool UIEventSystem::PressHeldByUI() {
    EnsureProcessed();
    return pressOnUI_;
}

UIButton* UIEventSystem::HoveredButton() {
    EnsureProcessed();
    return hovered_.Get();
}

UIButton* UIEventSystem::PressedButton() {
    EnsureProcessed();
    return pressedShown_.Get();
}

void UIEventSystem::Update() {
    EnsureProcessed();
    if (UIButton* b = clickPending_.Get()) {
        // Cleared before the callbacks run, so the same click cannot fire twice.
        clickPending_.Reset();
        // Checked again because Process may have run earlier in the frame, from another
        // component's query, and the button may have been hidden since.
        if (b->IsInteractable()) {
            b->onClick.Fire(Unit{});
            UIButton::anyClick.Fire(Unit{});
        }
    }
}

void UIEventSystem::OnDisable() {
    SetVisualState(nullptr, nullptr);
    pressTarget_.Reset();
    clickPending_.Reset();
    pressOnUI_ = overUI_ = downConsumed_ = false;
    // No frame has this number here, so enabling the component again within the same frame reads
    // the input afresh.
    processedFrame_ = -1;
}

void UIEventSystem::EnsureProcessed() {
    // While disabled, the queries return the cleared values OnDisable left behind.
    if (!IsActiveAndEnabled()) return;
    const int64_t frame = GetScene().GetTime().frameCount();
    if (processedFrame_ == frame) return;
    processedFrame_ = frame;
    Process();
}

void UIEventSystem::BeginPress(const Hit& hit) {
    pressOnUI_ = hit.target != nullptr;
    downConsumed_ = downConsumed_ || pressOnUI_;
    pressTarget_ = hit.button;
}

void UIEventSystem::EndPress(const Hit& hit) {
    // Both ends of the press must resolve to the same button; releasing elsewhere, or after the
    // button was destroyed, leaves no click.
    if (UIButton* b = pressTarget_.Get(); b && b == hit.button) clickPending_ = b;
    pressTarget_.Reset();
}

void UIEventSystem::Process() {
    const Input& input = GetScene().GetInput();
    const Hit hit = Raycast(input.MousePosition());
    overUI_ = hit.target != nullptr;
    downConsumed_ = false;
    // A click that Update did not collect in its own frame is dropped rather than fired late.
    clickPending_.Reset();

    const bool down = input.GetMouseButtonDown();
    const bool up = input.GetMouseButtonUp();
    const bool held = input.GetMouseButton();
    if (down && up) {
        // Both in one frame: still held means an old press ended and a new one began;
        // released means a tap. Only the last position survives the latch.
        if (held) {
            // The old press must end first, since BeginPress overwrites pressTarget_ and the old
            // click would be lost.
            EndPress(hit);
            BeginPress(hit);
        } else {
            // For a tap the press has to begin first, so that EndPress finds its target; both use
            // the same hit, so a tap on a button always notes a click.
            BeginPress(hit);
            EndPress(hit);
        }
    } else if (down) {
        BeginPress(hit);
    } else if (up) {
        EndPress(hit);
    }
    // A press that went to the UI stays the UI's through the frame it ends in.
    if (!held && !up) pressOnUI_ = false;
    if (!held) pressTarget_.Reset();
    // Forgetting the target means that a button shown again before the release does not get a
    // click.
    if (UIButton* b = pressTarget_.Get(); b && !b->IsInteractable())
        pressTarget_.Reset();  // hidden mid-press

    // pressTarget_ survives the pointer sliding off, so the button shows as pressed again when the
    // pointer returns.
    UIButton* pressed = pressTarget_.Get() == hit.button ? hit.button : nullptr;
    SetVisualState(hit.button, held ? pressed : nullptr);
}

void UIEventSystem::SetVisualState(UIButton* hovered, UIButton* pressed) {
    // Old flags are cleared before new ones are set, because the old and new button are often the
    // same one.
    if (UIButton* old = hovered_.Get()) old->hovered_ = false;
    if (UIButton* old = pressedShown_.Get()) old->pressed_ = false;
    hovered_ = hovered;
    pressedShown_ = pressed;
    if (hovered) hovered->hovered_ = true;
    if (pressed) pressed->pressed_ = true;
}

}  // namespace platform
