// The game's music as a score of four-bar sections: an arrangement of sections that differ in
// chords, drums, bass, keys and tune, a few minutes long, whose tunes change on every pass. A
// section is made from tones when it is about to play, so the piece needs no long buffer.
#pragma once

#include <vector>

#include "platform/audio/synth.h"

namespace sound {

/// Sections in one pass of the arrangement (about three and a half minutes).
constexpr int kMusicSections = 24;

/// Seconds of one section; every section is as long.
float MusicSectionSeconds();
/// Samples of one section at the output rate.
size_t MusicSectionSamples();
/// The tones of section `index` (0, 1, 2, … for ever), each one ending inside the section,
/// written over `tones` (whose room is reused). The same index always gives the same tones.
void MusicSection(int index, std::vector<platform::audio::Tone>& tones);

}  // namespace sound
