// The game's sound effects as synthesis recipes: every effect is made from tones at start-up,
// so no audio file ships with the game (the music is a score of its own).
#pragma once

#include <vector>

#include "platform/audio/synth.h"

namespace sound {

enum class Effect { Kick, ManTouch, Wall, Coin, Goal, Fail, Button, CounterBump, Purchase, Count };

/// The tones of one effect.
std::vector<platform::audio::Tone> Recipe(Effect effect);

}  // namespace sound
