// Plays the game's sounds: hears the game's channels (kick, touches, walls, coins, goal,
// failure, buttons, the coin counter, a purchase) and plays the matching effect, streams the
// music during play a section at a time, follows the Music and Fx settings at once, and goes quiet while
// paused. It gives short vibrations for a kick, a goal and a loss where the device has them. Without an audio
// output (headless runs) it does nothing at all, not even render the sounds; an output that
// appears later (the window opens it after the first frame) is taken up on the next update, and
// one that goes away is let go.
#pragma once

#include <array>

#include "flow/sound/music_stream.h"
#include "flow/sound/sound_recipes.h"
#include "platform/audio/mixer.h"
#include "platform/core/component.h"

class SoundPresenter : public platform::Component {
public:
    /// Level of the music under the effects.
    float musicGain = 0.5f;
    /// Level of the effects.
    float effectsGain = 0.8f;
    /// Shortest gap between two touch sounds: a juggle taps the men quickly.
    float touchGap = 0.06f;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Takes up the process's output when one appears and lets go of one that went away.
    void FollowOutput();
    /// The sounds are rendered one a frame once there is an output (all at once held a frame
    /// for a tenth of a second), and any at its first cue.
    void RenderNextClip();
    const platform::audio::Clip& ClipOf(sound::Effect effect);
    void Play(sound::Effect effect, float gain = 1);
    /// Plays when effects are on, and vibrates for `vibrateMs` when given.
    void Cue(sound::Effect effect, int vibrateMs = 0);
    void ApplySettings();

    platform::audio::Mixer* mixer_ = nullptr;
    std::array<platform::audio::Clip, static_cast<size_t>(sound::Effect::Count)> clips_;
    sound::MusicStream music_;
    bool fx_ = false;
    float musicShown_ = -1;
    double lastTouch_ = -1;
};
