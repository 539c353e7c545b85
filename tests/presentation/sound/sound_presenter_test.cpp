// The sound component against a mixer standing in for the device: which channels sound,
// how Fx and Music switch them at once, the pause, and a silent run without an output.
#include "presentation/sound/sound_presenter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "flow/player.h"
#include "flow/player_settings.h"
#include "platform/audio/mixer.h"
#include "platform/core/scene.h"
#include "presentation/touch_controller.h"
#include "table/table.h"

namespace {

// The output is one setting for the whole process, so each test installs its own mixer and removes
// it again before that mixer is destroyed. Settings are made before any presenter, with effects on
// and music off.
class SoundPresenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::audio::SetOutput(&mixer);
        settings = scene.CreateNode("settings").AddComponent<PlayerSettings>();
        settings->SettingsData->fx = true;
        settings->SettingsData->music = false;
    }
    void TearDown() override { platform::audio::SetOutput(nullptr); }
    SoundPresenter* AddPresenter() { return scene.CreateNode("sound").AddComponent<SoundPresenter>(); }
    /// Loudest sample of the next `seconds` of output.
    int Listen(float seconds) {
        // Mixing moves the sound forward, so successive calls hear successive stretches of time.
        std::vector<int16_t> out(static_cast<size_t>(seconds * platform::audio::kSampleRate));
        mixer.Mix(out.data(), static_cast<int>(out.size()));
        int peak = 0;
        for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
        return peak;
    }

    // Declared before the scene and so destroyed after it, which keeps the mixer alive while the
    // scene's components are torn down.
    platform::audio::Mixer mixer;
    platform::Scene scene;
    PlayerSettings* settings = nullptr;
};

TEST_F(SoundPresenterTest, TheGamesChannelsSoundWhileEffectsAreOn) {
    AddPresenter();
    TouchController::EvKick.Fire(10);
    Table::EvComplete.Fire(0);
    Table::EvFailed.Fire(0);
    Player::KickPowerUpgraded.Fire(1);
    // Four different events give four sounds at the same time. They are counted before Listen
    // mixes anything, so none can have run out.
    EXPECT_EQ(mixer.PlayingEffects(), 4);
    EXPECT_GT(Listen(0.1f), 1000);
}

TEST_F(SoundPresenterTest, SwitchingEffectsOffSilencesThemAtOnce) {
    AddPresenter();
    Table::EvComplete.Fire(0);  // a long cheer
    // No mixing happens between the cheer and the switch, so the drop to 0 comes from SetFx and
    // not from the sound ending.
    settings->SetFx(false);
    EXPECT_EQ(mixer.PlayingEffects(), 0) << "what was sounding stops";
    TouchController::EvKick.Fire(0);
    EXPECT_EQ(mixer.PlayingEffects(), 0);
    EXPECT_EQ(Listen(0.2f), 0);
}

TEST_F(SoundPresenterTest, MusicFollowsItsSettingAndFallsSilentWhilePaused) {
    settings->SettingsData->fx = false;
    AddPresenter();
    EXPECT_EQ(Listen(0.5f), 0);
    settings->SetMusic(true);
    Listen(0.1f);  // the fade-in
    EXPECT_GT(Listen(0.5f), 1000);
    scene.paused = true;
    scene.Tick();  // the presenter runs while paused
    // Thrown away, as the music needs a moment to fade out after the pause. The next stretch must
    // be fully silent.
    Listen(0.1f);
    EXPECT_EQ(Listen(0.3f), 0);
    scene.paused = false;
    scene.Tick();
    Listen(0.1f);
    EXPECT_GT(Listen(0.5f), 1000);
}

TEST_F(SoundPresenterTest, WithoutAnOutputNothingIsPlayedOrRendered) {
    // Removed before the presenter is made. The mixer is still there to listen to, so anything
    // sent to it by mistake would be heard.
    platform::audio::SetOutput(nullptr);
    AddPresenter();
    settings->SetMusic(true);
    TouchController::EvKick.Fire(0);
    EXPECT_EQ(mixer.PlayingEffects(), 0);
    EXPECT_EQ(Listen(0.3f), 0);
}

}  // namespace
