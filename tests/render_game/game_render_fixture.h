// The real game in an offscreen window, drawn by the renderer every frame, for tests that check
// its pixels. A test keeps a picture in the folder TABLEFOOT_SHOTS names, when set.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/game_session.h"
#include "platform/core/scene.h"
#include "platform/render/image.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/storage/storage.h"
#include "support/scratch_folder.h"

/// `Base` is ::testing::Test, or ::testing::TestWithParam<...> for a table of cases.
template <class Base = ::testing::Test>
class GameRenderFixture : public Base {
protected:
    /// Opens a window of that size and a renderer, and starts a game on `data`; skips the test
    /// where there is no OpenGL context. Call it from SetUp, after writing any files into `data`.
    void Open(int width, int height) {
        platform::WindowOptions wo;
        wo.width = width;
        wo.height = height;
        wo.vsync = false;
        auto opened = platform::Window::Open(wo);
        if (!opened) GTEST_SKIP() << "no OpenGL context: " << opened.Error();
        window = std::move(opened).Value();
        auto made = platform::Renderer::Create();
        ASSERT_TRUE(made) << made.Error();
        renderer = std::move(made).Value();
        Options o;
        o.dataDir = data.string();
        o.assetsDir = TABLEFOOT_SOURCE_DIR "/assets";
        o.width = window->Width();
        o.height = window->Height();
        SessionError error;
        session = GameSession::Start(o, error);
        ASSERT_TRUE(session) << error.message;
    }
    void TearDown() override {
        session.reset();
        renderer.reset();  // before its window: the window owns the context
        window.reset();
    }

    /// Plays `frames` frames, drawing each as the window would, and reads the last back.
    platform::Image Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents(session->GetScene().GetInput());
            session->Tick();
            renderer->Render(session->GetScene(), window->Width(), window->Height());
        }
        return renderer->ReadPixels();
    }
    platform::Scene& GameScene() { return session->GetScene(); }
    /// The first node of that name under any root.
    platform::SceneNode* Node(const std::string& name) {
        for (int i = 0; i < GameScene().RootCount(); ++i)
            if (platform::SceneNode* n = GameScene().GetRoot(i)->FindChild(name)) return n;
        return nullptr;
    }

    /// Pixels of `area` (clipped to the image) that pass `test`.
    static int Count(const platform::Image& image, platform::Rect area, bool (*test)(const uint8_t*)) {
        int n = 0;
        const int x0 = std::max(0, static_cast<int>(area.x)), y0 = std::max(0, static_cast<int>(area.y));
        const int x1 = std::min(image.width, static_cast<int>(area.x + area.width));
        const int y1 = std::min(image.height, static_cast<int>(area.y + area.height));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(image.Pixel(x, y)) ? 1 : 0;
        return n;
    }
    static platform::Rect Whole(const platform::Image& image) {
        return {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
    }
    /// Saves the picture as `name` in the folder TABLEFOOT_SHOTS names, when set.
    static void Keep(const platform::Image& image, const std::string& name) {
        if (const char* dir = std::getenv("TABLEFOOT_SHOTS"))
            (void)platform::SavePng(image, std::string(dir) + "/" + name);
    }

    ScratchFolder scratch;
    const std::filesystem::path data = scratch / "data";
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<GameSession> session;
};
