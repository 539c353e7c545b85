/*
 * Composes the music section by section as lists of synthesised tones. MusicSection turns an index
 * into a row of the arrangement table, lays drums, bass and harmony over the four bars of that
 * row's chords, and adds a tune across the whole section when the row has one. Everything goes
 * through one Sheet, which keeps tones inside the section. Nothing is random and no state is kept
 * between calls, so the same index gives the same tones each time.
 */
#include "flow/sound/music_score.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace sound {

using platform::audio::Tone;
using platform::audio::Wave;

namespace {

constexpr float kBeat = 60.0f / 112.0f;  // 112 beats a minute
constexpr float kEighth = kBeat / 2;
constexpr float kBar = 4 * kBeat;
constexpr int kBars = 4;

// Twelve semitones double the frequency: 0 is 440 Hz, 12 is 880 and -12 is 220.
float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

/// A chord by its root (semitones from A4, in the octave below it) and its third (3: minor).
struct Chord {
    int root;
    int third;
};

// Plans pick a row by its position, so new rows belong at the end. {-9, 4} is C: the root nine
// semitones below A4, the third at -5 (E) and the fifth at -2 (G).
constexpr Chord kProgressions[][kBars] = {
    {{-9, 4}, {-12, 3}, {-16, 4}, {-14, 4}},   // C Am F G
    {{-12, 3}, {-16, 4}, {-9, 4}, {-14, 4}},   // Am F C G
    {{-16, 4}, {-14, 4}, {-17, 3}, {-12, 3}},  // F G Em Am
    {{-19, 3}, {-14, 4}, {-9, 4}, {-9, 4}},    // Dm G C C
};

enum class Drums { None, Light, Groove, GrooveFill };
enum class Bass { Long, Pulse, Drive };
enum class Keys { Stabs, Pad, Arpeggio };

struct Plan {
    int progression;
    Drums drums;
    Bass bass;
    Keys keys;
    // Feeds the mix in Tune and is no index into a table, so any number from 0 up gives a melody.
    int tune;  // −1: none
};

// Verses, choruses, breakdowns and returns; sections that share a tune share its motif.
constexpr Plan kArrangement[kMusicSections] = {
    {0, Drums::Light, Bass::Pulse, Keys::Pad, -1},
    {0, Drums::Groove, Bass::Pulse, Keys::Stabs, 0},
    {0, Drums::GrooveFill, Bass::Pulse, Keys::Stabs, 1},
    {1, Drums::Groove, Bass::Drive, Keys::Arpeggio, 2},
    {1, Drums::GrooveFill, Bass::Drive, Keys::Arpeggio, 3},
    {0, Drums::Groove, Bass::Drive, Keys::Stabs, 0},
    {2, Drums::None, Bass::Long, Keys::Pad, 4},
    {2, Drums::Light, Bass::Long, Keys::Arpeggio, 5},
    {1, Drums::Groove, Bass::Drive, Keys::Stabs, 2},
    {1, Drums::GrooveFill, Bass::Drive, Keys::Arpeggio, 6},
    {3, Drums::Groove, Bass::Pulse, Keys::Pad, 7},
    {0, Drums::GrooveFill, Bass::Drive, Keys::Arpeggio, 1},
    {2, Drums::Light, Bass::Pulse, Keys::Arpeggio, -1},
    {2, Drums::Groove, Bass::Pulse, Keys::Stabs, 8},
    {3, Drums::Groove, Bass::Drive, Keys::Stabs, 9},
    {3, Drums::GrooveFill, Bass::Drive, Keys::Arpeggio, 10},
    {1, Drums::Groove, Bass::Drive, Keys::Pad, 3},
    {0, Drums::Groove, Bass::Pulse, Keys::Stabs, 11},
    {2, Drums::None, Bass::Long, Keys::Pad, -1},
    {2, Drums::Light, Bass::Long, Keys::Pad, 12},
    {0, Drums::Groove, Bass::Pulse, Keys::Arpeggio, 0},
    {1, Drums::GrooveFill, Bass::Pulse, Keys::Pad, 2},
    {3, Drums::GrooveFill, Bass::Drive, Keys::Stabs, 13},
    {0, Drums::Light, Bass::Pulse, Keys::Pad, 1},
};

/// A fixed integer mix: the tunes are made, not drawn.
uint32_t Mix(uint32_t x) {
    // Unsigned multiplication wraps by definition, so every platform gets the same tunes. The
    // shifts carry high bits down to the low ones, which Tune's remainders depend on.
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

/// Collects a section's tones, cutting each to end inside the section.
class Sheet {
public:
    explicit Sheet(std::vector<Tone>& tones) : tones_(tones) {}
    void Add(Tone t) {
        // A section lasts about 8.571 s: a tone of 0.28 s starting at 8.5 is cut to about 0.07,
        // and one starting at 8.565 would keep 5 ms and is dropped.
        t.duration = std::min(t.duration, MusicSectionSeconds() - t.start - 0.001f);
        if (t.duration > 0.01f) tones_.push_back(t);
    }

private:
    // A reference, so the vector must outlive the sheet.
    std::vector<Tone>& tones_;
};

// The styles build on each other: Light stops after the ticks and one kick, Groove adds kicks and
// snares, GrooveFill changes only the section's last bar.
void Percussion(Sheet& s, Drums drums, float at, bool lastBar) {
    if (drums == Drums::None) return;
    auto kick = [&](float t) { s.Add({Wave::Sine, t, 0.28f, 130, 45, 0.5f, 0.002f, 11}); };
    // Two layers, a burst of noise and a short falling tone at half its gain.
    auto snare = [&](float t, float gain) {
        s.Add({Wave::Noise, t, 0.18f, 0, 0, gain, 0.001f, 20, 5000, 700});
        s.Add({Wave::Triangle, t, 0.08f, 230, 170, gain * 0.5f, 0.001f, 35});
    };
    // A tick on every eighth, louder on the beat than between beats.
    for (int eighth = 0; eighth < 8; ++eighth)
        s.Add({Wave::Noise,
               at + kEighth * static_cast<float>(eighth),
               0.05f,
               0,
               0,
               eighth % 2 ? 0.07f : 0.11f,
               0.001f,
               80,
               11000,
               5000});
    kick(at);
    if (drums == Drums::Light) return;
    kick(at + 2 * kBeat);
    // Bars count from 0, so this falls in the second and fourth.
    if (static_cast<int>(at / kBar) % 2) kick(at + 2.5f * kBeat);  // a push every other bar
    snare(at + kBeat, 0.3f);
    if (drums == Drums::GrooveFill && lastBar) {
        // Six hits a quarter beat apart, from beat 2.5 to 3.75, rising from 0.12 to 0.32. They
        // take the place of the snare at beat 3.
        for (int i = 0; i < 6; ++i)  // a roll into the next section
            snare(at + 2.5f * kBeat + static_cast<float>(i) * kBeat / 4,
                  0.12f + 0.04f * static_cast<float>(i));
    } else {
        snare(at + 3 * kBeat, 0.3f);
    }
}

void BassLine(Sheet& s, Bass bass, float at, Chord c) {
    // The bass lies two octaves under the chord's root. The fifth is seven semitones above that,
    // hence -24 + 7 = -17. For C the root is about 65 Hz.
    const float root = Note(c.root - 24), octave = Note(c.root - 12), fifth = Note(c.root - 17);
    switch (bass) {
        case Bass::Long:
            s.Add({Wave::Triangle, at, kBar, root, root, 0.3f, 0.02f, 0.8f});
            break;
        case Bass::Pulse:
            // The root on the first and third beats; the fifth on the last half beat then leads
            // into the next bar.
            for (int beat : {0, 2})
                s.Add({Wave::Triangle,
                       at + kBeat * static_cast<float>(beat),
                       kBeat * 0.9f,
                       root,
                       root,
                       0.32f,
                       0.005f,
                       2.5f});
            s.Add({Wave::Triangle, at + kBeat * 3.5f, kBeat * 0.45f, fifth, fifth, 0.22f, 0.005f, 4});
            break;
        case Bass::Drive: {
            // One note per eighth, those on the beat a little louder.
            const float line[8] = {root, root, octave, root, fifth, root, octave, fifth};
            for (int i = 0; i < 8; ++i)
                s.Add({Wave::Triangle,
                       at + kEighth * static_cast<float>(i),
                       kEighth * 0.85f,
                       line[i],
                       line[i],
                       i % 2 ? 0.22f : 0.3f,
                       0.004f,
                       5});
            break;
        }
    }
}

void Harmony(Sheet& s, Keys keys, float at, Chord c) {
    // Root, third, fifth and octave. Stabs and pad use the first three, the arpeggio all four.
    const int tones[4] = {c.root, c.root + c.third, c.root + 7, c.root + 12};
    switch (keys) {
        case Keys::Stabs:  // off-beat chords, a soft square through a low-pass
            for (int beat = 0; beat < 4; ++beat)
                for (int i = 0; i < 3; ++i)
                    s.Add({Wave::Square,
                           at + kBeat * (static_cast<float>(beat) + 0.5f),
                           kBeat * 0.35f,
                           Note(tones[i]),
                           Note(tones[i]),
                           0.045f,
                           0.004f,
                           9,
                           2400});
            break;
        case Keys::Pad:  // the chord held, swelling slowly
            for (int i = 0; i < 3; ++i)
                s.Add({Wave::Triangle,
                       at,
                       kBar,
                       Note(tones[i]),
                       Note(tones[i]),
                       0.06f,
                       0.35f,
                       0.5f,
                       0,
                       0,
                       0.4f + 0.1f * static_cast<float>(i),
                       0.3f});
            break;
        case Keys::Arpeggio: {  // up and down the chord in eighths
            const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
            // Each note lasts one and a half eighths and rings into the next. The last one crosses
            // the bar line, and at the section's end Sheet cuts it.
            for (int i = 0; i < 8; ++i) {
                const float hz = Note(tones[order[i]] + 12);
                s.Add({Wave::Sine,
                       at + kEighth * static_cast<float>(i),
                       kEighth * 1.5f,
                       hz,
                       hz,
                       0.07f,
                       0.003f,
                       7});
            }
            break;
        }
    }
}

// The tune's notes come from the C major scale, from G4 to D6, in semitones from A4.
constexpr int kScale[] = {-2, 0, 2, 3, 5, 7, 8, 10, 12, 14, 15, 17};
constexpr int kScaleSize = static_cast<int>(sizeof(kScale) / sizeof(kScale[0]));

bool InChord(int semitones, Chord c) {
    // Reduces the distance from the root to 0 to 11. The + 12 is for notes below the root, where %
    // gives a negative result. G (-2) over C (-9) is 7, the fifth.
    const int pc = ((semitones - c.root) % 12 + 12) % 12;
    return pc == 0 || pc == c.third || pc == 7;
}

/// The scale step nearest to `step` that is a chord tone.
int NearestChordTone(int step, Chord c) {
    // Looks outwards and tries the lower side first, so a tie goes down: step 4 (D) over C gives
    // step 3 (C), not step 5 (E).
    for (int d = 0; d < kScaleSize; ++d)
        for (int candidate : {step - d, step + d})
            if (candidate >= 0 && candidate < kScaleSize && InChord(kScale[candidate], c)) return candidate;
    // Without a chord tone in the scale the note stays as it was.
    return step;
}

// Rhythms of one bar, as note starts in eighths (8 ends the bar).
constexpr int kRhythms[][7] = {
    {0, 2, 4, 6, 8},
    {0, 3, 4, 6, 8},
    {0, 2, 3, 4, 6, 7, 8},
    {0, 1, 2, 4, 8},
    {0, 4, 8},
    {0, 2, 4, 5, 6, 8},
    {1, 2, 4, 6, 7, 8},
};
constexpr int kRhythmCount = static_cast<int>(sizeof(kRhythms) / sizeof(kRhythms[0]));
// As in kRhythms, each row needs its 8: Tune stops there and never reads the zeros that fill up a
// shorter row.
constexpr int kEndings[][5] = {{0, 2, 4, 8}, {0, 3, 4, 8}, {0, 1, 2, 4, 8}};

/// A four-bar phrase: bars one and three share a rhythm, the last bar comes home to its root.
/// Sections that share a tune share its first three bars; each gives it an ending of its own.
void Tune(Sheet& s, int tune, int pass, int section, const Chord* chords) {
    // The section is left out, so sections with the same tune share a motif. The pass is included,
    // so the melody changes when the arrangement comes round again.
    const uint32_t motif =
        Mix(static_cast<uint32_t>(tune) * 7919u + static_cast<uint32_t>(pass) * 104729u + 1u);
    const uint32_t ending = Mix(motif + static_cast<uint32_t>(section) * 613u);
    // Bars 0 and 2 take the same choice, bar 1 other bits of the motif, and -1 marks the bar that
    // uses an ending.
    const int rhythmOf[kBars] = {static_cast<int>(motif % kRhythmCount),
                                 static_cast<int>((motif >> 8) % kRhythmCount),
                                 static_cast<int>(motif % kRhythmCount),
                                 -1};
    int step = 4 + static_cast<int>((motif >> 16) % 4);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord c = chords[bar];
        const int* starts = rhythmOf[bar] < 0 ? kEndings[ending % 3] : kRhythms[rhythmOf[bar]];
        for (int n = 0; starts[n] < 8; ++n) {
            // No bar has 16 notes, so bar * 16 + n is different for each note of the phrase.
            const uint32_t h =
                Mix((rhythmOf[bar] < 0 ? ending : motif) + static_cast<uint32_t>(bar * 16 + n));
            // True on the first and third beats, where the note is drawn to the chord; others may
            // pass between chord tones.
            const bool strong = starts[n] % 4 == 0;
            const int move = static_cast<int>(h % 5) - 2;  // a step or a leap of up to a third
            // A move of 0 becomes a step up, so the line does not idle on a note. The clamp leaves
            // out both ends of the scale, though the search for a chord tone may still land there.
            step = std::clamp(step + (move == 0 ? 1 : move), 1, kScaleSize - 2);
            if (strong) step = NearestChordTone(step, c);
            const bool last = bar == kBars - 1 && starts[n + 1] == 8;
            if (last) {
                // Walks down to the nearest root of the chord; if none lies below, the note stays
                // where it is.
                for (int candidate = step; candidate >= 0; --candidate)
                    if (((kScale[candidate] - c.root) % 12 + 12) % 12 == 0) {
                        step = candidate;
                        break;
                    }
            }
            const float at = static_cast<float>(bar) * kBar + kEighth * static_cast<float>(starts[n]);
            const float length = kEighth * static_cast<float>(starts[n + 1] - starts[n]);
            const float hz = Note(kScale[step]);
            // Sounding for 92% of its length leaves a short gap before the next note.
            s.Add({Wave::Sine, at, length * 0.92f, hz, hz, 0.11f, 0.01f, last ? 1.2f : 2.5f});
            // A faint layer an octave higher brightens the start of the note.
            s.Add({Wave::Triangle, at, length * 0.6f, hz * 2, hz * 2, 0.02f, 0.01f, 6});
        }
    }
}

}  // namespace

// Four bars of four beats at 60/112 s each, about 8.571 s, the same for every section.
float MusicSectionSeconds() {
    return kBar * kBars;
}

size_t MusicSectionSamples() {
    return static_cast<size_t>(std::lround(MusicSectionSeconds() * platform::audio::kSampleRate));
}

// Empties the caller's vector and refills it. Tones arrive bar by bar and part by part, with the
// tune last, so they are not sorted by start time.
void MusicSection(int index, std::vector<Tone>& tones) {
    // Wraps in both directions: index -1 is the last section.
    const int at = ((index % kMusicSections) + kMusicSections) % kMusicSections;
    // Counts the full rounds through the arrangement. Only the tune uses it, so a later round
    // keeps its drums, bass and chords and gets a new melody.
    const int pass = index / kMusicSections;
    const Plan& plan = kArrangement[at];
    const Chord* chords = kProgressions[plan.progression];
    tones.clear();
    Sheet sheet(tones);
    for (int bar = 0; bar < kBars; ++bar) {
        const float start = kBar * static_cast<float>(bar);
        Percussion(sheet, plan.drums, start, bar == kBars - 1);
        BassLine(sheet, plan.bass, start, chords[bar]);
        Harmony(sheet, plan.keys, start, chords[bar]);
    }
    if (plan.tune >= 0) Tune(sheet, plan.tune, pass, at, chords);
}

}  // namespace sound
