// A won attempt as the fragment of a link (#r=<code>): everything a replay of it needs and
// nothing about the player, in a few hundred characters. The code is the bytes below, their
// CRC-32 after them, in URL-safe base64:
//
//   u8 format (kAttemptLinkFormat)   u8 length, then the game version's characters
//   u64 assets digest, big-endian    varints: level, LastUnlockedLevel, KickPowerLevel
//   u8 settings: bit 0 inverse drag controls, bits 1-2 aim sensitivity, bit 3 another dressing,
//     bit 4 a daily level
//   varint seed   (bit 3: varint dressing seed)   (bit 4: varint the daily layout's seed)
//   varints width, height   f32 density (LE bits)
//   varint frames from the level's start to the goal   u32 goal check, big-endian
//   varint event count, then the events
//
// Then a byte: the grid pointer positions are on, steps of 1/2^grid pixel (0 to 3), or 255 for
// raw f32 bits. An event opens with a byte: bits 0-1 what (0 down, 1 move, 2 up, 3 key or
// button), bit 2 how, bits 3-7 frames since the event before (31: a varint adds the rest). A
// pointer event moves from the one before by two zigzag varints of steps (bit 2 set), or by
// two signed nibbles in one byte (small steps); with bit 2 clear and no gap, a move opens a
// run: a count byte, then that many moves a frame apart, a nibble byte each. On the raw grid a
// pointer event carries its x and y as f32. A key is one byte, a button (bit 2) a u8 length and
// its path. Whatever does not fit its field refuses to encode; nothing is rounded.
//
// The decoder takes outside input: it bounds every count before it allocates and says in one
// sentence what is wrong with a text that is not such a link.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_script.h"
#include "platform/storage/result.h"

/// The only byte format written so far.
inline constexpr int kAttemptLinkFormat = 1;
/// The longest text the decoder reads; a long attempt stays far below it.
inline constexpr size_t kAttemptLinkMaxText = 16384;
/// Events an attempt may carry.
inline constexpr size_t kAttemptLinkMaxEvents = 20000;

struct AttemptLink {
    /// The build that played it: GameVersion() and the hex digest of its assets.
    std::string version;
    std::string assets;
    /// 0-based level index, and the progress the attempt was played at.
    int level = 0;
    int lastUnlockedLevel = 0;
    int kickPowerLevel = 0;
    bool inverseControls = false;
    /// AimSensitivity::Level as a number, 0 to 2.
    int sensitivity = 0;
    /// The game's random seed at the level's start, and the one a generated level's layout was
    /// drawn from (the same unless a restart kept an earlier attempt's layout).
    uint64_t seed = 0;
    uint64_t dressSeed = 0;
    /// A daily level's layout seed; -1 for a level of the catalogue.
    int dailySeed = -1;
    int width = 0;
    int height = 0;
    float dpi = 0;
    /// Frames from the level's start to the goal.
    long frames = 0;
    /// A 32-bit hash of the table (ball and rods) at the goal: a replay that reaches another
    /// state has parted from the attempt, and says so.
    uint32_t goalCheck = 0;
    /// The attempt's input; frame 1 is the first frame after the level's start.
    std::vector<platform::ScriptEvent> events;
};

/// The code (no "#r="); fails when a field does not fit the format.
platform::Expected<std::string> EncodeAttemptLink(const AttemptLink& link);
/// The attempt a code carries, or why the text is not one. Takes a whole address, "#r=CODE",
/// "r=CODE" or the bare code.
platform::Expected<AttemptLink> DecodeAttemptLink(std::string_view text);

/// Empty when this build can play the link exactly; else the sentence that says why not.
std::string WhyNotPlayable(const AttemptLink& link, std::string_view version, std::string_view assets);
