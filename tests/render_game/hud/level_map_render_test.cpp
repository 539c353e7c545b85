// The level map drawn offscreen over a real game: each stop in the colour of its state (won,
// the one to beat, locked) and the game's frame under the map held still while it is up. Set
// TABLEFOOT_SHOTS to a folder to keep the picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/rect_transform.h"
#include "render_game/game_render_fixture.h"
#include "support/scratch_folder.h"

namespace {

class LevelMapRenderTest : public GameRenderFixture<> {
protected:
    void SetUp() override {
        // Three levels won: stops 1-3 won, 4 to beat, the rest locked.
        std::filesystem::create_directories(data);
        WriteFile(data / "Saves.dat",
                  "{\"PlayerDataPackage\":{\"LastUnlockedLevel\":3,\"KickPowerLevel\":0,\"TotalCoins\":0}}");
        Open(390, 844);
    }
    /// The colour drawn a little left of a stop's centre, beside its number.
    const uint8_t* StopColour(const platform::Image& image, int stop) {
        const platform::SceneNode* face = Node("cell" + std::to_string(stop));
        EXPECT_NE(face, nullptr) << stop;
        const platform::Rect r = face->GetComponent<platform::RectTransform>()->ScreenRect();
        return image.Pixel(static_cast<int>(r.x + r.width * 0.2f), static_cast<int>(r.y + r.height * 0.5f));
    }
};

TEST_F(LevelMapRenderTest, EachStopShowsItsStateAndTheGameUnderTheMapStandsStill) {
    Play(60);
    ASSERT_TRUE(session->PressButton("gameView/levelButton"));
    const platform::Image first = Play(2);
    Keep(first, "map.png");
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
