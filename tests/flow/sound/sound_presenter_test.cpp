// The sound component against a mixer standing in for the device: which channels sound,
// how Fx and Music switch them at once, the pause, a silent run without an output, and an
// output that opens after the presenter woke.
#include "flow/sound/sound_presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "flow/player.h"
#include "flow/player_settings.h"
#include "flow/sound/music_score.h"
#include "match/presentation/touch_controller.h"
#include "match/table/table.h"
#include "platform/audio/mixer.h"
#include "platform/core/scene.h"

namespace {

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
        std::vector<int16_t> out(static_cast<size_t>(seconds * platform::audio::kSampleRate));
        mixer.Mix(out.data(), static_cast<int>(out.size()));
        int peak = 0;
        for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
        return peak;
    }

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
    EXPECT_EQ(mixer.PlayingEffects(), 4);
    EXPECT_GT(Listen(0.1f), 1000);
}

TEST_F(SoundPresenterTest, SwitchingEffectsOffSilencesThemAtOnce) {
    AddPresenter();
    Table::EvComplete.Fire(0);  // a long cheer
    settings->SetFx(false);
    EXPECT_EQ(mixer.PlayingEffects(), 0) << "what was sounding stops";
    TouchController::EvKick.Fire(0);
    EXPECT_EQ(mixer.PlayingEffects(), 0);
    EXPECT_EQ(Listen(0.2f), 0);
}

TEST_F(SoundPresenterTest, MusicFollowsItsSettingAndFallsSilentWhilePaused) {
    settings->SettingsData->fx = false;
    AddPresenter();
    for (int frame = 0; frame < 120; ++frame) scene.Tick();  // the first section renders
    EXPECT_EQ(Listen(0.5f), 0);
    settings->SetMusic(true);
    Listen(0.1f);  // the fade-in
    EXPECT_GT(Listen(0.5f), 1000);
    scene.paused = true;
    scene.Tick();  // the presenter runs while paused
    Listen(0.1f);
    EXPECT_EQ(Listen(0.3f), 0);
    scene.paused = false;
    scene.Tick();
    Listen(0.1f);
    EXPECT_GT(Listen(0.5f), 1000);
}

TEST_F(SoundPresenterTest, TheMusicsSecondMinuteRepeatsNothingOfItsFirst) {
    settings->SettingsData->fx = false;
    settings->SettingsData->music = true;
    AddPresenter();
    // Two minutes of music at 60 frames a second, the output kept.
    constexpr size_t kFrame = platform::audio::kSampleRate / 60;
    std::vector<int16_t> out(121 * 60 * kFrame);
    for (size_t at = 0; at < out.size(); at += kFrame) {
        scene.Tick();
        mixer.Mix(out.data() + at, static_cast<int>(kFrame));
    }
    // The music comes in once its first section is rendered; times count from there.
    const size_t origin = static_cast<size_t>(
        std::find_if(out.begin(), out.end(), [](int16_t s) { return s != 0; }) - out.begin());
    ASSERT_LT(origin, static_cast<size_t>(platform::audio::kSampleRate))
        << "the music starts within a second";
    // Relative difference of two stretches as long as a section.
    const size_t section = sound::MusicSectionSamples();
    auto difference = [&](size_t a, size_t b) {
        double diff = 0, level = 0;
        for (size_t i = 0; i < section; ++i) {
            const double x = out[a + i], y = out[b + i];
            diff += (x - y) * (x - y);
            level += x * x + y * y;
        }
        return std::sqrt(2 * diff / level);
    };
    const size_t minute = 60 * platform::audio::kSampleRate;
    EXPECT_GT(difference(origin, origin + minute), 0.5);
    // Nor does any stretch of the second minute replay one of the first, at any section's step.
    double closest = 1e9;
    for (size_t a = origin; a + section <= origin + minute; a += section)
        for (size_t b = origin + minute; b + section <= out.size(); b += section / 4)
            closest = std::min(closest, difference(a, b));
    EXPECT_GT(closest, 0.2) << "a stretch of the second minute sounds like one of the first";
}

TEST_F(SoundPresenterTest, WithoutAnOutputNothingIsPlayedOrRendered) {
    platform::audio::SetOutput(nullptr);
    AddPresenter();
    settings->SetMusic(true);
    TouchController::EvKick.Fire(0);
    EXPECT_EQ(mixer.PlayingEffects(), 0);
    EXPECT_EQ(Listen(0.3f), 0);
}

TEST_F(SoundPresenterTest, AnOutputThatOpensLaterIsTakenUpOnTheNextFrame) {
    // The window opens its device after the first frame is on screen.
    platform::audio::SetOutput(nullptr);
    AddPresenter();
    scene.Tick();
    TouchController::EvKick.Fire(0);
    EXPECT_EQ(mixer.PlayingEffects(), 0) << "no output yet: nothing plays";
    platform::audio::SetOutput(&mixer);
    scene.Tick();
    TouchController::EvKick.Fire(0);
    EXPECT_EQ(mixer.PlayingEffects(), 1);
    EXPECT_GT(Listen(0.1f), 1000);
}

}  // namespace
