// SDL events to the scene's Input: the left mouse button or one finger is the pointer
// (pixels of the drawable, y up), printable keys and Escape are queued, focus loss is reported, closing
// quits.
#pragma once

#include <SDL2/SDL.h>

#include "platform/input/input.h"

namespace platform {

namespace render {

class SdlInputTranslator {
public:
    /// Window size in points and drawable size in pixels (they differ on high-density screens).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    /// Applies one event; true when it asks to quit.
    bool Handle(const SDL_Event& event, Input& input);
    /// Queues the last pointer motion seen; moves between button events are merged into one.
    void Flush(Input& input);

private:
    Vec2 FromWindow(int x, int y) const;
    Vec2 FromTouch(float x, float y) const;
    void Motion(Vec2 position);
    void Button(Input& input, PointerAction action, Vec2 position);

    int windowWidth_ = 1, windowHeight_ = 1, drawableWidth_ = 1, drawableHeight_ = 1;
    bool mouseHeld_ = false;
    bool fingerHeld_ = false;
    SDL_FingerID finger_ = 0;
    bool movePending_ = false;
    Vec2 move_{0, 0};
};

}  // namespace render

}  // namespace platform
