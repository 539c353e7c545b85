// Root of a UI tree: maps a reference resolution onto the screen and walks the tree
// in draw order.
//
// Draw order is hierarchy order: a node draws before its children and earlier siblings
// before later ones, so later means on top. Canvases draw in ascending sortingOrder,
// ties in creation order. A canvas below another canvas is a tree of its own.
#pragma once

#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/scene_node.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect.h"
#include "platform/ui/ui_frame.h"

namespace platform {

class Scene;

/// What the renderer and the hit test need of one active UI node.
struct UIElementView {
    const SceneNode* node = nullptr;
    /// Screen pixels, origin bottom left.
    Rect rect;
    /// Pixels per reference pixel on this node (canvas scale times node scales): font
    /// sizes, corner radii and outlines are multiplied by it.
    Vec2 scale{1, 1};
    /// Product of the canvas groups above and on the node.
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class Canvas : public Component {
public:
    enum class ScreenMatchMode {
        MatchWidthOrHeight,  ///< blend of fitting the width and fitting the height, by matchWidthOrHeight
        Expand,              ///< the whole reference area stays visible (the smaller scale)
        Shrink,              ///< the reference area covers the screen (the larger scale)
    };

    /// Size of the authored layout, in reference pixels (portrait phone by default).
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// 0 fits the width, 1 the height; between, a geometric blend of the two scales.
    float matchWidthOrHeight = 0;
    /// Higher draws later, on top, and is hit first.
    int sortingOrder = 0;

    /// Screen pixels per reference pixel.
    float ScaleFactor() const;
    /// The screen in pixels.
    Vec2 ScreenSize() const;
    /// The screen in reference pixels: the rectangle children anchor to.
    Vec2 Size() const { return ScreenSize() / ScaleFactor(); }
    /// Frame of the canvas node itself: the whole screen.
    UIFrame RootFrame() const;

    /// Calls fn(const UIElementView&) for every active node of this canvas's tree in draw
    /// order, the canvas node first. Allocates nothing.
    template <class Fn>
    void Walk(Fn&& fn) const;

    /// The active canvases of a scene in draw order; reuses the vector's storage.
    static void Collect(const Scene& scene, std::vector<Canvas*>& out);

private:
    template <class Fn>
    static void WalkNode(const SceneNode& node,
                         const UIElementView& parent,
                         const UIFrame& parentFrame,
                         Fn& fn);
};

template <class Fn>
void Canvas::Walk(Fn&& fn) const {
    if (!IsActiveAndEnabled()) return;
    const UIFrame frame = RootFrame();
    UIElementView root;
    root.node = &Node();
    root.rect = frame.ScreenRect();
    root.scale = frame.scale;
    if (const CanvasGroup* g = Node().GetComponent<CanvasGroup>(); g && g->Enabled()) {
        root.alpha = g->alpha;
        root.interactable = g->interactable;
        root.blocksRaycasts = g->blocksRaycasts;
    }
    fn(static_cast<const UIElementView&>(root));
    for (int i = 0; i < Node().ChildCount(); ++i) WalkNode(*Node().GetChild(i), root, frame, fn);
}

template <class Fn>
void Canvas::WalkNode(const SceneNode& node,
                      const UIElementView& parent,
                      const UIFrame& parentFrame,
                      Fn& fn) {
    if (!node.ActiveSelf() || node.GetComponent<Canvas>()) return;
    const UIFrame frame = parentFrame.Child(node);
    UIElementView view = parent;
    view.node = &node;
    view.rect = frame.ScreenRect();
    view.scale = frame.scale;
    if (const CanvasGroup* g = node.GetComponent<CanvasGroup>(); g && g->Enabled()) {
        view.alpha *= g->alpha;
        view.interactable = view.interactable && g->interactable;
        view.blocksRaycasts = view.blocksRaycasts && g->blocksRaycasts;
    }
    fn(static_cast<const UIElementView&>(view));
    for (int i = 0; i < node.ChildCount(); ++i) WalkNode(*node.GetChild(i), view, frame, fn);
}

}  // namespace platform
