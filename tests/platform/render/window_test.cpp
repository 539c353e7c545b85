// The offscreen window: its screen reaches Input, pushed events arrive, sizes and density;
// an OpenGL ES 3.0 context runs the same shaders.
#include "platform/render/window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/graphics/primitives.h"
#include "platform/render/render_fixture.h"

namespace {

// Real windows are opened through SDL, and the tests check what reaches Input and what a GLES
// context draws. OpenOrSkip turns a failed open into a null pointer and a reason, so that a
// machine unable to provide the window skips the test instead of failing it. Events are pushed
// into SDL's own queue and show up after PumpEvents followed by Latch.
std::unique_ptr<platform::Window> OpenOrSkip(platform::WindowOptions options, std::string& why) {
    auto w = platform::Window::Open(options);
    if (!w) {
        why = w.Error();
        return nullptr;
    }
    // The result is cast to an rvalue because a unique_ptr cannot be copied; ownership moves out
    // to the caller.
    return std::move(w).Value();
}

TEST(WindowTest, PumpKeepsTheScreenCurrentAndDeliversEvents) {
    platform::WindowOptions options;
    options.width = 200;
    options.height = 300;
    options.dpi = 160;
    std::string why;
    auto window = OpenOrSkip(options, why);
    if (!window) GTEST_SKIP() << why;
    EXPECT_EQ(window->Width(), 200);
    EXPECT_EQ(window->Height(), 300);
    EXPECT_EQ(window->Dpi(), 160);

    platform::Input input;
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 20;
    down.button.y = 30;
    // SDL copies the event into its queue, so the local one need not outlive the call.
    SDL_PushEvent(&down);
    EXPECT_TRUE(window->PumpEvents(input));
    input.Latch();
    EXPECT_TRUE(input.GetMouseButtonDown());
    // Measured from the bottom of the 300-pixel window: 300 - 1 - 30 = 269.
    EXPECT_EQ(input.MousePosition(), platform::Vec2(20, 269));
    EXPECT_EQ(input.screen.width, 200);
    EXPECT_EQ(input.screen.height, 300);
    EXPECT_EQ(input.screen.dpi, 160);

    window->SetSize(240, 320);
    // The new size reaches input.screen through a pump, even when no event is waiting.
    window->PumpEvents(input);
    EXPECT_EQ(input.screen.width, 240);
    EXPECT_EQ(input.screen.height, 320);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->PumpEvents(input));
    EXPECT_TRUE(window->QuitRequested());
}

TEST(WindowTest, DensityIs96WhenTheDisplayReportsNone) {
    std::string why;
    auto window = OpenOrSkip({}, why);
    if (!window) GTEST_SKIP() << why;
    if (window->Driver() != "offscreen") GTEST_SKIP() << "a real display reports its own density";
    EXPECT_EQ(window->Dpi(), 96);
    EXPECT_EQ(window->Width(), 540);
    EXPECT_EQ(window->Height(), 960);
}

TEST(WindowTest, OpenGlEsContextRendersTheSameScene) {
    platform::WindowOptions options;
    options.width = 120;
    options.height = 200;
    options.gles = true;
    std::string why;
    auto window = OpenOrSkip(options, why);
    if (!window) GTEST_SKIP() << why;
    // Creation needs the context the window has made current. Locals are destroyed in reverse
    // order, so the renderer goes before the window and its context.
    auto made = platform::Renderer::Create();
    ASSERT_TRUE(made) << made.Error();  // every shader compiled as GLSL ES 3.00
    platform::Renderer& renderer = **made;

    platform::Scene scene;
    window->PumpEvents(scene.GetInput());
    platform::SceneNode& cam = scene.CreateNode("camera");
    cam.SetLocalPosition({0, 0, -4});
    cam.AddComponent<platform::Camera>()->role = platform::Camera::kMainRole;
    scene.CreateNode("box").AddComponent<platform::MeshRenderer>(
        platform::primitives::Box({20, 20, 1}), platform::MakeMaterial("green", {0.1f, 0.8f, 0.2f, 1}));
    renderer.ScreenOverlay().Text("ES", {60, 100}, platform::TextStyle{});
    renderer.samples = 4;  // the multisampled target and its resolve too
    renderer.Render(scene, window->Width(), window->Height());
    EXPECT_EQ(renderer.Stats().samples, 4);
    const platform::Image frame = renderer.ReadPixels();
    // Near the corner, away from the text, so the box's green is seen alone.
    const uint8_t* corner = frame.Pixel(5, 5);
    EXPECT_GT(corner[1], corner[0] + 40);
    EXPECT_GT(corner[1], corner[2] + 40);
    int white = 0;
    // A 40 by 40 square around the text's anchor. The box has little red, so a high red value here
    // comes from the letters.
    for (int y = 80; y < 120; ++y)
        for (int x = 40; x < 80; ++x) white += frame.Pixel(x, y)[0] > 200 ? 1 : 0;
    EXPECT_GT(white, 30);
}

}  // namespace
