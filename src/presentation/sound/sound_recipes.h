// The game's sounds as synthesis recipes: every effect and the music loop are made from tones
// at start-up, so no audio file ships with the game.
#pragma once

#include <vector>

#include "platform/audio/synth.h"

namespace sound {

enum class Effect { Kick, ManTouch, Wall, Coin, Goal, Fail, Button, CounterBump, Purchase, Count };

/// The tones of one effect.
std::vector<platform::audio::Tone> Recipe(Effect effect);
/// Seconds of the music loop.
float MusicLoopSeconds();
/// The tones of the music loop: a light four-chord groove of bass, chords and a hi-hat.
std::vector<platform::audio::Tone> MusicLoop();

}  // namespace sound
