// The real game drawn offscreen: level 1 as a player first sees it, on a portrait phone and
// on a landscape window. The pitch's green fills the view, the ball is a white blob at the
// start man, and the heads-up display shows its text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/game_session.h"
#include "match/rods/rod.h"
#include "match/table/ball.h"
#include "match/table/man.h"
#include "match/table/table.h"
#include "platform/camera/camera.h"
#include "platform/core/scene.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"
#include "platform/storage/storage.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_label.h"
#include "support/scratch_folder.h"

namespace {

// A window size in pixels, the suite's parameter. A size taller than wide takes the phone branch
// of the picture checks; the other takes the landscape branch.
struct Size {
    int width, height;
};

// Green is judged by its lead over red and blue, not by a fixed shade, so lighting matters less:
// (60, 120, 50) passes, and the near-white (250, 255, 250) doesn't.
bool Green(const uint8_t* p) {
    return p[1] > p[0] + 30 && p[1] > p[2] + 30;
}
bool White(const uint8_t* p) {
    return p[0] > 205 && p[1] > 205 && p[2] > 205;
}
// Blue may go up to 89 where red and green stop at 69, so a dark navy still counts. The tests can
// overlap: (10, 60, 10) is both Dark and Green.
bool Dark(const uint8_t* p) {
    return p[0] < 70 && p[1] < 70 && p[2] < 90;
}

class LevelRenderTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        platform::WindowOptions wo;
        wo.width = GetParam().width;
        wo.height = GetParam().height;
        wo.vsync = false;
        auto opened = platform::Window::Open(wo);
        if (!opened) GTEST_SKIP() << "no OpenGL context: " << opened.Error();
        window = std::move(opened).Value();
        auto made = platform::Renderer::Create();
        ASSERT_TRUE(made) << made.Error();
        renderer = std::move(made).Value();

        Options o;
        o.dataDir = (scratch.Path() / "data").string();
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
    // Clips the area to the picture before counting, so the wide square round the ball may reach
    // past an edge. Right and upper limits are exclusive, so no pixel outside the picture is read.
    static int Count(const platform::Image& image, bool (*test)(const uint8_t*), platform::Rect area) {
        int n = 0;
        const int x0 = std::max(0, static_cast<int>(area.x)), y0 = std::max(0, static_cast<int>(area.y));
        const int x1 = std::min(image.width, static_cast<int>(area.x + area.width));
        const int y1 = std::min(image.height, static_cast<int>(area.y + area.height));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += test(image.Pixel(x, y)) ? 1 : 0;
        return n;
    }
    platform::Rect Whole(const platform::Image& image) const {
        return {0, 0, static_cast<float>(image.width), static_cast<float>(image.height)};
    }

    ScratchFolder scratch;
    std::unique_ptr<platform::Window> window;
    std::unique_ptr<platform::Renderer> renderer;
    std::unique_ptr<GameSession> session;
};

TEST_P(LevelRenderTest, LevelOneShowsThePitchTheBallAtTheStartManAndTheHud) {
    const platform::Image frame = Play(90);
    ASSERT_FALSE(frame.Empty());
    const int pixels = frame.width * frame.height;

    // On a phone the pitch's green is the picture's main colour (the whole table shows, with
    // the cabinet round it); a landscape window shows the room at the sides, and the pitch
    // fills the middle.
    const int green = Count(frame, Green, Whole(frame));
    if (frame.height > frame.width) {
        EXPECT_GT(green, pixels * 25 / 100) << "green pixels: " << green << " of " << pixels;
        // The hint's card is dark on purpose, to be read over the men.
        platform::Rect hint{};
        for (int i = 0; i < session->GetScene().RootCount(); ++i)
            if (const platform::SceneNode* n = session->GetScene().GetRoot(i)->FindChild("tutor"))
                hint = n->GetComponent<platform::RectTransform>()->ScreenRect();
        EXPECT_GT(green, 2 * (Count(frame, Dark, Whole(frame)) - Count(frame, Dark, hint)));
        EXPECT_GT(green, 4 * Count(frame, White, Whole(frame)));
    } else {
        const platform::Rect middle{static_cast<float>(frame.width) / 3.0f,
                                    0,
                                    static_cast<float>(frame.width) / 3.0f,
                                    static_cast<float>(frame.height)};
        EXPECT_GT(Count(frame, Green, middle), static_cast<int>(middle.width * middle.height * 0.3f));
    }

    // The ball: where the camera sees it, a disc of white as large as the ball, at the start man.
    const Table& table = *Table::Instance;
    ASSERT_EQ(table.Balls().size(), 1u);
    const Ball& ball = *table.Balls()[0];
    const Rod& startRod = *table.PlayerRods().at(3);
    const Man* nearest = startRod.men.front();
    for (const Man* m : startRod.men)
        if (std::fabs(m->Node().Position().z - ball.Node().Position().z) <
            std::fabs(nearest->Node().Position().z - ball.Node().Position().z))
            nearest = m;
    EXPECT_LT(glm::distance(nearest->Node().Position(), ball.Node().Position()), 0.1f)
        << "the ball stays at a man";
    const platform::Camera& camera = *platform::Camera::Main(session->GetScene());
    const platform::Vec3 centre = camera.WorldToScreenPoint(ball.Node().Position());
    const platform::Vec3 edge =
        camera.WorldToScreenPoint(ball.Node().Position() + camera.Node().Right() * (ball.Width() * 0.5f));
    const float radius = glm::distance(platform::Vec2(centre), platform::Vec2(edge));
    ASSERT_GT(radius, 4) << "the ball is big enough to see";
    const float r = radius * 0.6f;
    const platform::Rect core{centre.x - r, centre.y - r, 2 * r, 2 * r};
    EXPECT_GT(Count(frame, White, core), static_cast<int>(core.width * core.height * 0.5f))
        << "a white blob at " << centre.x << ", " << centre.y;
    const platform::Rect ring{centre.x - 4 * radius, centre.y - 4 * radius, 8 * radius, 8 * radius};
    EXPECT_LT(Count(frame, White, ring), static_cast<int>(ring.width * ring.height * 0.25f))
        << "a blob, not a white area";
    EXPECT_GT(Count(frame, Green, ring), 0) << "on the pitch";
    const platform::Vec3 man = camera.WorldToScreenPoint(nearest->Node().Position());
    EXPECT_LT(glm::distance(platform::Vec2(man), platform::Vec2(centre)), 6 * radius)
        << "next to the start man on screen";

    // The level's name: light letters on a dark chip at the top.
    const platform::UILabel* label = nullptr;
    for (int i = 0; i < session->GetScene().RootCount() && !label; ++i)
        if (const platform::SceneNode* n = session->GetScene().GetRoot(i)->FindChild("levelChip"))
            label = n->GetComponentInChildren<platform::UILabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "Level 1");
    const platform::Rect text = label->Node().GetComponent<platform::RectTransform>()->ScreenRect();
    EXPECT_GT(text.y + text.height, static_cast<float>(frame.height) * 0.85f) << "at the top";
    const int letters = Count(frame, White, text), area = static_cast<int>(text.width * text.height);
    EXPECT_GT(letters, area / 20) << "the letters are drawn";
    EXPECT_LT(letters, area / 2) << "letters, not a white box";
    EXPECT_GT(Count(frame, Dark, text), area / 4) << "on a dark chip";
}

// Runs the whole test once per size, so both branches of the green check are used.
INSTANTIATE_TEST_SUITE_P(Screens,
                         LevelRenderTest,
                         ::testing::Values(Size{540, 960}, Size{1280, 720}),
                         [](const ::testing::TestParamInfo<Size>& param_info) {
                             // Names the runs 540x960 and 1280x720. GoogleTest takes only letters,
                             // digits and underscores in these names, and each has to be unique,
                             // so two equal sizes couldn't both be listed.
                             return std::to_string(param_info.param.width) + "x" +
                                    std::to_string(param_info.param.height);
                         });

}  // namespace
