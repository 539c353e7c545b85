// Routes the frame's pointer to the UI: hover, press and click of the topmost button,
// and tells the game whether the pointer belongs to the UI this frame.
//
// A press goes to the topmost target under the pointer in draw order: an interactable
// button or a graphic marked raycastTarget (a target inside a button presses that
// button). A click fires when the pointer goes up on the button the press went down on.
// Clicks fire during this component's update. The queries work from any component's
// update in any order: the first of them in a frame reads the latched input.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace platform {

class Canvas;
class SceneNode;
class UIButton;

class UIEventSystem : public Component {
public:
    struct Hit {
        /// Topmost target node under the point; nullptr when the point is over no UI.
        const SceneNode* target = nullptr;
        /// The interactable button the target presses, if any.
        UIButton* button = nullptr;
    };

    /// The pointer is over a UI target this frame.
    bool IsPointerOverUI();
    /// The pointer went down this frame on a UI target: the game must not treat it as its own.
    bool PointerDownConsumed();
    /// The press being held (or released this frame) began on a UI target.
    bool PressHeldByUI();

    UIButton* HoveredButton();
    /// The button the held press began on, while the pointer is still over it.
    UIButton* PressedButton();

    /// Topmost target at a screen point (pixels, y up) in this component's scene.
    Hit Raycast(Vec2 screen);

    /// A tap on the button from code (input scripts): clicks it when it could take a real
    /// press, whatever lies on top; a hidden or disabled button does nothing. True if clicked.
    static bool Press(UIButton& button);

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void EnsureProcessed();
    void Process();
    void BeginPress(const Hit& hit);
    void EndPress(const Hit& hit);
    void SetVisualState(UIButton* hovered, UIButton* pressed);

    std::vector<Canvas*> canvases_;  // scratch for the hit test, kept warm
    int64_t processedFrame_ = -1;
    bool overUI_ = false;
    bool downConsumed_ = false;
    bool pressOnUI_ = false;
    Ref<UIButton> pressTarget_;
    Ref<UIButton> hovered_;
    Ref<UIButton> pressedShown_;
    Ref<UIButton> clickPending_;
};

}  // namespace platform
