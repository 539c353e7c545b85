// Building blocks the HUD's screens share: the palette and the boxes, texts, buttons and
// cards every screen is made of.
#pragma once

#include <functional>
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/ui_image.h"

class CoveredControl;
class UIButton;
class UILabel;

namespace scene::hud_parts {

// Palette of the screens.
inline const Vec4 kInk{1, 1, 1, 1};
inline const Vec4 kInkSoft{1, 1, 1, 0.78f};
inline const Vec4 kInkShadow{0, 0, 0, 0.4f};
inline const Vec4 kChip{0.04f, 0.06f, 0.12f, 0.62f};
inline const Vec4 kChipEdge{1, 1, 1, 0.14f};
inline const Vec4 kPanel{0.09f, 0.12f, 0.21f, 0.97f};
inline const Vec4 kPanelEdge{1, 1, 1, 0.10f};
inline const Vec4 kDim{0.02f, 0.03f, 0.07f, 0.5f};
/// A menu stands in for the game a while: it dims a little deeper than an end-of-level window.
inline const Vec4 kMenuDim{0.02f, 0.03f, 0.07f, 0.6f};
inline const Vec4 kGreen{0.18f, 0.74f, 0.38f, 1};
inline const Vec4 kGreenLip{0.08f, 0.44f, 0.22f, 1};
inline const Vec4 kOrange{0.97f, 0.56f, 0.17f, 1};
inline const Vec4 kOrangeLip{0.66f, 0.31f, 0.06f, 1};
inline const Vec4 kQuiet{0.26f, 0.31f, 0.44f, 1};
inline const Vec4 kQuietLip{0.14f, 0.17f, 0.26f, 1};
inline const Vec4 kBlue{0.22f, 0.49f, 0.93f, 1};
inline const Vec4 kBlueLip{0.11f, 0.27f, 0.58f, 1};
inline const Vec4 kGold{1.0f, 0.82f, 0.28f, 1};

SceneNode& Box(Scene& scene, SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size);

/// A box placed by its centre, whatever the anchor: its scale then grows from the middle.
SceneNode& Centred(Scene& scene, SceneNode& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size);

UIImage* Fill(SceneNode& n, Vec4 color, float radius = 0, UIShape shape = UIShape::Rect);

UIImage* Chip(SceneNode& n, float radius);

UILabel* Text(Scene& scene,
              SceneNode& parent,
              const char* name,
              const std::string& text,
              float size,
              bool bold = true);

/// A candy button: a darker lip under a rounded face that swells under the mouse and sinks
/// when pressed. `onClick` is the bound operation; the face's node carries the name. A
/// caption's label goes to `label` when given (none is made for an empty caption).
UIButton* Button(Scene& scene,
                 SceneNode& parent,
                 const char* name,
                 const std::string& caption,
                 Vec2 anchor,
                 Vec2 position,
                 Vec2 size,
                 Vec4 color,
                 Vec4 lip,
                 std::function<void()> onClick,
                 UILabel** label = nullptr);

/// A round dark chip button of the play screen's corners, with no caption; its mark is added
/// on the returned button's node.
UIButton* ChipButton(Scene& scene,
                     SceneNode& parent,
                     const char* name,
                     Vec2 anchor,
                     Vec2 position,
                     std::function<void()> onClick);

/// A faint round "×" button ("close") in the top right corner of `parent`.
UIButton* CloseButton(Scene& scene,
                      SceneNode& parent,
                      Vec2 position,
                      float size,
                      float glyphSize,
                      std::function<void()> onClick);

/// Makes `button` stand down under the windows its guard is later given (see hud_link.cpp).
CoveredControl* Guard(UIButton& button);

/// A full-screen node for one window.
SceneNode& WindowNode(Scene& scene, SceneNode& canvas, const char* name);

/// A menu's full-screen window: it dims the game and takes every press that misses its card.
SceneNode& MenuScreenNode(Scene& scene, SceneNode& canvas, const char* name);

/// A window's card: the panel the window's texts and buttons stand on.
SceneNode& Card(Scene& scene, SceneNode& window, Vec2 anchor, Vec2 position, Vec2 size);

/// A menu's card, its title at the top.
SceneNode& TitledCard(
    Scene& scene, SceneNode& window, Vec2 anchor, Vec2 position, Vec2 size, const char* title);

}  // namespace scene::hud_parts
