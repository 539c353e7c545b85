#include "platform/render/sdl_input.h"

#include <algorithm>

namespace platform {

namespace render {

namespace {

void Key(SDL_Keycode k, Input& input) {
    if (k == SDLK_ESCAPE)
        input.QueueKey(Input::kEscape);  // the game pauses, or quits from its pause screen
    else if (k >= 'a' && k <= 'z')
        input.QueueKey(static_cast<char>(k - 'a' + 'A'));  // upper case ('C'), as the game names its keys
    else if (k >= 32 && k < 127)
        input.QueueKey(static_cast<char>(k));
}

}  // namespace

void SdlInputTranslator::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
}

Vec2 SdlInputTranslator::FromWindow(int x, int y) const {
    // SDL counts points from the top left; Input wants drawable pixel indices from the bottom left.
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return {static_cast<float>(x) * sx, static_cast<float>(drawableHeight_ - 1) - static_cast<float>(y) * sy};
}

Vec2 SdlInputTranslator::FromTouch(float x, float y) const {
    return {x * static_cast<float>(drawableWidth_ - 1), (1 - y) * static_cast<float>(drawableHeight_ - 1)};
}

void SdlInputTranslator::Motion(Vec2 position) {
    movePending_ = true;
    move_ = position;
}

void SdlInputTranslator::Button(Input& input, PointerAction action, Vec2 position) {
    movePending_ = false;  // the button event carries the latest position
    input.QueuePointer(action, position);
}

void SdlInputTranslator::Flush(Input& input) {
    if (movePending_) input.QueuePointer(PointerAction::Move, move_);
    movePending_ = false;
}

bool SdlInputTranslator::Handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
        case SDL_QUIT:
            return true;
        case SDL_WINDOWEVENT:
            // SDL reports a hidden browser tab as a hidden window.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                input.QueueFocusLost();
            return e.window.event == SDL_WINDOWEVENT_CLOSE;
        case SDL_KEYDOWN:
            if (!e.key.repeat) Key(e.key.keysym.sym, input);
            return false;
        // Touches also arrive as synthetic mouse events; the finger events already carry them.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerHeld_)
                break;
            mouseHeld_ = true;
            Button(input, PointerAction::Down, FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseHeld_)
                break;
            mouseHeld_ = false;
            Button(input, PointerAction::Up, FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || fingerHeld_) break;
            Motion(FromWindow(e.motion.x, e.motion.y));
            break;
        // The first finger down is the pointer until it lifts; other fingers are ignored.
        case SDL_FINGERDOWN:
            if (fingerHeld_ || mouseHeld_) break;
            fingerHeld_ = true;
            finger_ = e.tfinger.fingerId;
            Button(input, PointerAction::Down, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (fingerHeld_ && e.tfinger.fingerId == finger_) Motion(FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
            fingerHeld_ = false;
            Button(input, PointerAction::Up, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
    }
    return false;
}

}  // namespace render

}  // namespace platform
