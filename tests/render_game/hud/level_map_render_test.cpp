// The level map drawn offscreen over a real game: each stop in the colour of its state (won,
// the one to beat, locked) and the game's frame under the map held still while it is up. Set
// TABLEFOOT_SHOTS to a folder to keep the picture.
#include <gtest/gtest.h>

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
#include "platform/ui/rect_transform.h"
#include "support/scratch_folder.h"

namespace {

class LevelMapRenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::WindowOptions wo;
        wo.width = 390;
        wo.height = 844;
        wo.vsync = false;
        auto opened = platform::Window::Open(wo);
        if (!opened) GTEST_SKIP() << "no OpenGL context: " << opened.Error();
        window = std::move(opened).Value();
        auto made = platform::Renderer::Create();
        ASSERT_TRUE(made) << made.Error();
        renderer = std::move(made).Value();
        // Three levels won: stops 1-3 won, 4 to beat, the rest locked.
        std::filesystem::create_directories(data);
        WriteFile(data / "Saves.dat",
                  "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":3,\"KickPowerLevel\":0,\"TotalCoins\":0}}");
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
        renderer.reset();
        window.reset();
    }
    platform::Image Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            window->PumpEvents(session->GetScene().GetInput());
            session->Tick();
            renderer->Render(session->GetScene(), window->Width(), window->Height());
        }
        return renderer->ReadPixels();
    }
    /// The colour drawn a little left of a stop's centre, beside its number.
    const uint8_t* StopColour(const platform::Image& image, int stop) {
        platform::Scene& s = session->GetScene();
        const platform::SceneNode* face = nullptr;
        for (int i = 0; i < s.RootCount() && !face; ++i)
            face = s.GetRoot(i)->FindChild("cell" + std::to_string(stop));
        EXPECT_NE(face, nullptr) << stop;
        const platform::Rect r = face->GetComponent<platform::RectTransform>()->ScreenRect();
        return image.Pixel(static_cast<int>(r.x + r.width * 0.2f), static_cast<int>(r.y + r.height * 0.5f));
    }

    ScratchFolder scratch;
    const std::filesystem::path data = scratch / "data";
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<GameSession> session;
};

TEST_F(LevelMapRenderTest, EachStopShowsItsStateAndTheGameUnderTheMapStandsStill) {
    Play(60);
    ASSERT_TRUE(session->PressButton("gameView/levelButton"));
    const platform::Image first = Play(2);
    if (const char* dir = std::getenv("TABLEFOOT_SHOTS"))
        (void)platform::SavePng(first, std::string(dir) + "/map.png");
    for (int stop : {1, 3}) {
        const uint8_t* p = StopColour(first, stop);
        EXPECT_TRUE(p[1] > 150 && p[1] > p[0] + 60 && p[1] > p[2] + 40)
            << "stop " << stop << " is won, green: " << +p[0] << " " << +p[1] << " " << +p[2];
    }
    const uint8_t* next = StopColour(first, 4);
    EXPECT_TRUE(next[0] > 200 && next[0] > next[1] + 50 && next[1] > next[2] + 40)
        << "stop 4 is to beat, orange: " << +next[0] << " " << +next[1] << " " << +next[2];
    for (int stop : {5, 20}) {
        const uint8_t* p = StopColour(first, stop);
        EXPECT_TRUE(p[0] < 90 && p[1] < 90 && p[2] < 110)
            << "stop " << stop << " is locked, dark: " << +p[0] << " " << +p[1] << " " << +p[2];
    }
    // Paused under the map, the picture does not change.
    const platform::Image later = Play(60);
    EXPECT_EQ(later.rgba, first.rgba);
}

}  // namespace
