// Building blocks the HUD's screens share: the palette and the boxes, texts, buttons and
// cards every screen is made of.
#pragma once

#include <functional>
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/ui_image.h"

class CoveredControl;
namespace platform {
class UIButton;
class UILabel;
}  // namespace platform

namespace scene::hud_parts {

// Palette of the screens.
inline const platform::Vec4 kInk{1, 1, 1, 1};
inline const platform::Vec4 kInkSoft{1, 1, 1, 0.78f};
inline const platform::Vec4 kInkShadow{0, 0, 0, 0.4f};
inline const platform::Vec4 kChip{0.04f, 0.06f, 0.12f, 0.62f};
inline const platform::Vec4 kChipEdge{1, 1, 1, 0.14f};
inline const platform::Vec4 kPanel{0.09f, 0.12f, 0.21f, 0.97f};
inline const platform::Vec4 kPanelEdge{1, 1, 1, 0.10f};
inline const platform::Vec4 kDim{0.02f, 0.03f, 0.07f, 0.5f};
/// A menu stands in for the game a while: it dims a little deeper than an end-of-level window.
inline const platform::Vec4 kMenuDim{0.02f, 0.03f, 0.07f, 0.6f};
inline const platform::Vec4 kGreen{0.18f, 0.74f, 0.38f, 1};
inline const platform::Vec4 kGreenLip{0.08f, 0.44f, 0.22f, 1};
inline const platform::Vec4 kOrange{0.97f, 0.56f, 0.17f, 1};
inline const platform::Vec4 kOrangeLip{0.66f, 0.31f, 0.06f, 1};
inline const platform::Vec4 kQuiet{0.26f, 0.31f, 0.44f, 1};
inline const platform::Vec4 kQuietLip{0.14f, 0.17f, 0.26f, 1};
inline const platform::Vec4 kBlue{0.22f, 0.49f, 0.93f, 1};
inline const platform::Vec4 kBlueLip{0.11f, 0.27f, 0.58f, 1};
inline const platform::Vec4 kGold{1.0f, 0.82f, 0.28f, 1};
/// The hint's card: opaque, so the table never shows through its text.
inline const platform::Vec4 kHintCard{0.07f, 0.09f, 0.16f, 1};

// Controls are sized for a fingertip on the narrowest phone we lay out for, 360x800 CSS
// pixels, where a reference pixel is about 0.37 CSS pixels.
/// Least width and height of a control's hit area, in reference pixels: 52 CSS pixels at
/// 360x800, over the 48 a fingertip needs.
inline constexpr float kMinHit = 140;
/// Least room between neighbouring controls' hit areas: 11 CSS pixels at 360x800.
inline constexpr float kHitGap = 30;
/// Side of the round chip buttons of the play screen's corners.
inline constexpr float kChipSize = 128;

platform::SceneNode& Box(platform::Scene& scene,
                         platform::SceneNode& parent,
                         const char* name,
                         platform::Vec2 anchor,
                         platform::Vec2 position,
                         platform::Vec2 size);

/// A box placed by its centre, whatever the anchor: its scale then grows from the middle.
platform::SceneNode& Centred(platform::Scene& scene,
                             platform::SceneNode& parent,
                             const char* name,
                             platform::Vec2 anchor,
                             platform::Vec2 position,
                             platform::Vec2 size);

platform::UIImage* Fill(platform::SceneNode& n,
                        platform::Vec4 color,
                        float radius = 0,
                        platform::UIShape shape = platform::UIShape::Rect);

platform::UIImage* Chip(platform::SceneNode& n, float radius);

platform::UILabel* Text(platform::Scene& scene,
                        platform::SceneNode& parent,
                        const char* name,
                        const std::string& text,
                        float size,
                        bool bold = true);

/// A candy button: a darker lip under a rounded face that swells under the mouse, sinks when
/// pressed and greys out while it cannot be pressed. `onClick` is the bound operation; the
/// face's node carries the name. A caption's label goes to `label` when given (none is made
/// for an empty caption). A face smaller than kMinHit either way gets an invisible hit area
/// of that size around it.
platform::UIButton* Button(platform::Scene& scene,
                           platform::SceneNode& parent,
                           const char* name,
                           const std::string& caption,
                           platform::Vec2 anchor,
                           platform::Vec2 position,
                           platform::Vec2 size,
                           platform::Vec4 color,
                           platform::Vec4 lip,
                           std::function<void()> onClick,
                           platform::UILabel** label = nullptr);

/// An invisible area of `size` centred on a button's node that takes presses for it: a hit
/// area larger than what is drawn.
platform::SceneNode& HitArea(platform::Scene& scene, platform::SceneNode& button, platform::Vec2 size);

/// A round dark chip button of the play screen's corners, with no caption; its mark is added
/// on the returned button's node.
platform::UIButton* ChipButton(platform::Scene& scene,
                               platform::SceneNode& parent,
                               const char* name,
                               platform::Vec2 anchor,
                               platform::Vec2 position,
                               std::function<void()> onClick);

/// A faint round "×" button ("close") in the top right corner of `parent`.
platform::UIButton* CloseButton(platform::Scene& scene,
                                platform::SceneNode& parent,
                                platform::Vec2 position,
                                float size,
                                float glyphSize,
                                std::function<void()> onClick);

/// Makes `button` stand down under the windows its guard is later given (see hud_link.cpp).
CoveredControl* Guard(platform::UIButton& button);

/// A full-screen node for one window.
platform::SceneNode& WindowNode(platform::Scene& scene, platform::SceneNode& canvas, const char* name);

/// A menu's full-screen window: it dims the game and takes every press that misses its card.
platform::SceneNode& MenuScreenNode(platform::Scene& scene, platform::SceneNode& canvas, const char* name);

/// A window's dimming, over the whole screen (notch and home bar too), taking the presses that
/// miss the window's card.
platform::UIImage* Dim(platform::Scene& scene, platform::SceneNode& window, platform::Vec4 color);

/// The part of the canvas inside the screen's notch and home-bar insets, where the screens lay
/// out their controls.
platform::SceneNode& SafeArea(platform::Scene& scene, platform::SceneNode& canvas);

/// A window's card: the panel the window's texts and buttons stand on.
platform::SceneNode& Card(platform::Scene& scene,
                          platform::SceneNode& window,
                          platform::Vec2 anchor,
                          platform::Vec2 position,
                          platform::Vec2 size);

/// A menu's card, its title at the top.
platform::SceneNode& TitledCard(platform::Scene& scene,
                                platform::SceneNode& window,
                                platform::Vec2 anchor,
                                platform::Vec2 position,
                                platform::Vec2 size,
                                const char* title);

}  // namespace scene::hud_parts
