// SDL events into Input: pointer from mouse or one finger in drawable pixels with y up,
// keys, and the events that quit.
#include "platform/render/sdl_input.h"

#include <gtest/gtest.h>

namespace {

// Hand-built SDL events go through the translator into Input, and the tests read what the game
// would see. Button, finger and key events are passed on by Handle, while mouse motion is held
// until Flush; Latch then makes the queued input the current frame's state. The fixture's Frame
// runs these three steps in that order and returns whether an event asked to quit. Positions are
// flipped to count from the bottom and scaled to drawable pixels.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the fields filled in must be those of the member that the type
    // selects.
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which, e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode k) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    return e;
}

class SdlInputTest : public ::testing::Test {
protected:
    // Window and drawable start at the same size, so one window unit is one pixel until a test
    // sets otherwise.
    SdlInputTest() { translator.SetSizes(540, 960, 540, 960); }

    /// Feeds the events as one frame's pump and latches them.
    bool Frame(std::initializer_list<SDL_Event> events) {
        bool quit = false;
        // Handle stands before the || so it runs for each event; the other way round,
        // short-circuiting would skip the events after a quit.
        for (const SDL_Event& e : events) quit = translator.Handle(e, input) || quit;
        translator.Flush(input);
        input.Latch();
        return quit;
    }

    platform::render::SdlInputTranslator translator;
    platform::Input input;
};

TEST_F(SdlInputTest, LeftButtonIsThePointerWithYFromTheBottom) {
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)});
    EXPECT_TRUE(input.GetMouseButtonDown());
    // The bottom row is 0, so y becomes 960 - 1 - 20 = 939.
    EXPECT_EQ(input.MousePosition(), platform::Vec2(10, 939));

    Frame({Mouse(SDL_MOUSEMOTION, 30, 40), Mouse(SDL_MOUSEMOTION, 50, 60)});
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_FALSE(input.GetMouseButtonDown());
    EXPECT_EQ(input.MousePosition(), platform::Vec2(50, 899));

    Frame({Mouse(SDL_MOUSEBUTTONUP, 52, 61)});
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_FALSE(input.GetMouseButton());
    // The release carries its own position, which replaces that of the last move: 959 - 61 = 898.
    EXPECT_EQ(input.MousePosition(), platform::Vec2(52, 898));

    SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 5, 5);
    right.button.button = SDL_BUTTON_RIGHT;
    Frame({right});
    EXPECT_FALSE(input.GetMouseButtonDown());
}

TEST_F(SdlInputTest, ManyMovesInAFrameQueueOnlyTheLast) {
    for (int i = 0; i < 100; ++i) translator.Handle(Mouse(SDL_MOUSEMOTION, i, i), input);
    translator.Flush(input);
    input.Latch();
    EXPECT_EQ(input.MousePosition(), platform::Vec2(99, 860));
}

TEST_F(SdlInputTest, HighDensityWindowsReportDrawablePixels) {
    // Twice the pixels per window unit: x is 10 * 2 = 20, and y is 1920 - 1 - 20 * 2 = 1879.
    translator.SetSizes(540, 960, 1080, 1920);
    Frame({Mouse(SDL_MOUSEBUTTONDOWN, 10, 20)});
    EXPECT_EQ(input.MousePosition(), platform::Vec2(20, 1879));
}

TEST_F(SdlInputTest, FirstFingerDrivesThePointerAndOthersAreIgnored) {
    Frame({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)});
    EXPECT_TRUE(input.GetMouseButtonDown());
    // Finger positions are fractions of the window, spread over 0 to size - 1: 0.5 * 539 = 269.5,
    // and (1 - 0.25) * 959 = 719.25.
    EXPECT_NEAR(input.MousePosition().x, 269.5f, 1e-3f);
    EXPECT_NEAR(input.MousePosition().y, 719.25f, 1e-3f);

    // The second finger and the mouse copies SDL makes of touches change nothing.
    Frame({Finger(SDL_FINGERMOTION, 8, 0.1f, 0.1f),
           Finger(SDL_FINGERUP, 8, 0.1f, 0.1f),
           Mouse(SDL_MOUSEBUTTONUP, 1, 1, SDL_TOUCH_MOUSEID),
           Mouse(SDL_MOUSEMOTION, 1, 1, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(input.GetMouseButton());
    EXPECT_FALSE(input.GetMouseButtonUp());
    EXPECT_NEAR(input.MousePosition().x, 269.5f, 1e-3f);

    // The bottom left corner in SDL's terms, x 0 and y 1, must come out as exactly (0, 0).
    Frame({Finger(SDL_FINGERMOTION, 7, 0, 1), Finger(SDL_FINGERUP, 7, 0, 1)});
    EXPECT_TRUE(input.GetMouseButtonUp());
    EXPECT_EQ(input.MousePosition(), platform::Vec2(0, 0));
}

TEST_F(SdlInputTest, LettersAndEscapeQueueAsKeysFocusLossIsReportedAndClosingQuits) {
    EXPECT_FALSE(Frame({Key(SDLK_c), Key(SDLK_5)}));
    // Letters are queued in upper case although SDL's keycode for C is the lower-case character;
    // digits keep their value.
    EXPECT_TRUE(input.GetKeyDown('C'));
    EXPECT_TRUE(input.GetKeyDown('5'));
    EXPECT_FALSE(input.GetKeyDown('c'));

    SDL_Event repeat = Key(SDLK_k);
    repeat.key.repeat = 1;
    Frame({repeat});
    EXPECT_FALSE(input.GetKeyDown('K'));

    EXPECT_FALSE(Frame({Key(SDLK_ESCAPE)})) << "Escape is the game's: it pauses";
    EXPECT_TRUE(input.GetKeyDown(platform::Input::kEscape));
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_MINIMIZED}) {
        SDL_Event lost{};
        lost.type = SDL_WINDOWEVENT;
        lost.window.event = event;
        EXPECT_FALSE(Frame({lost}));
        EXPECT_TRUE(input.FocusLost()) << int(event);
        // A frame without events still latches, and that is what clears the focus report.
        Frame({});
        EXPECT_FALSE(input.FocusLost()) << "reported for one frame";
    }
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_TRUE(Frame({close}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_TRUE(Frame({quit}));
}

}  // namespace
