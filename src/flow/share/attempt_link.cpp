/*
 * Packs an attempt into a short base64url text and unpacks it again. Encoding checks the fields,
 * writes them through Writer, puts all pointer positions on one grid, stores the events as
 * differences from the one before, and closes with a CRC-32. Decoding compares that checksum
 * first, then reads the fields back through Reader in the same order and returns at the first
 * value out of bounds. Both event loops carry the same running state, the last frame and the last
 * position in steps, so a change in one needs its mirror in the other.
 */
#include "flow/share/attempt_link.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/storage/file_code.h"

namespace {

using platform::ScriptEvent;

// These values are the low two bits of an event's head byte, so renumbering them makes existing
// codes unreadable.
enum What : unsigned { kDown = 0, kMove = 1, kUp = 2, kOther = 3 };
// Its meaning depends on the kind: a pointer's steps come as varints, or a kOther event is a
// button rather than a key.
constexpr unsigned kHowBit = 4;
// The largest value five bits hold. A gap of 30 sits in the head byte alone; 40 is written as 31
// and then a varint 9, and 31 itself as 31 and then 0.
constexpr unsigned kGapEscape = 31;
/// The finest grid pointer positions travel on: 1/8 pixel (grid 3); kRawGrid: as floats.
constexpr unsigned kFinestGrid = 3;
// Written as the grid byte itself, so it has to fit eight bits and stay clear of the real grids.
constexpr unsigned kRawGrid = 255;
/// Moves one frame apart with small steps go in runs of up to this many.
constexpr size_t kLongestRun = 255;
// Shared by both directions; the length travels in one byte, so this cannot grow past 255.
constexpr size_t kMaxVersion = 32;
constexpr int kMaxScreen = 16384;

class Writer {
public:
    void Byte(unsigned v) { out_ += static_cast<char>(v & 0xFF); }
    // Seven bits a byte, lowest first, the top bit saying that more follow: 300 becomes 0xAC 0x02.
    // Zero still takes one byte.
    void Varint(uint64_t v) {
        while (v >= 0x80) {
            Byte(static_cast<unsigned>(v & 0x7F) | 0x80);
            v >>= 7;
        }
        Byte(static_cast<unsigned>(v));
    }
    // Interleaves the signs so that small negatives stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
    // The left shift is done unsigned, because v may be negative.
    void Zigzag(int64_t v) { Varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    // Goes through the bit pattern and shifts, low byte first, so the result does not depend on
    // the host's byte order.
    void Float(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) Byte(bits >> (8 * i));
    }
    // The length is cut to one byte, so callers must have checked that s has at most 255
    // characters.
    void Text(std::string_view s) {
        Byte(static_cast<unsigned>(s.size()));
        out_ += s;
    }
    std::string& Bytes() { return out_; }

private:
    std::string out_;
};

// A cursor over bytes it does not own: they must outlive it and keep their size. A failed read may
// leave the cursor moved and the output half filled, so the caller has to give up rather than try
// another read.
class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    bool Byte(unsigned& v) {
        if (at_ >= in_.size()) return false;
        v = static_cast<unsigned char>(in_[at_++]);
        return true;
    }
    // Gives up after ten bytes, enough for 64 bits at seven each, so a long row of continuation
    // bytes cannot push the shift past the width.
    bool Varint(uint64_t& v) {
        v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            unsigned b = 0;
            if (!Byte(b)) return false;
            v |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    /// A varint no larger than `max`.
    bool Bounded(uint64_t max, uint64_t& v) { return Varint(v) && v <= max; }
    // The bound is tested before the cast, so the result lies between 0 and max, which must not be
    // negative itself.
    bool Int(int max, int& v) {
        uint64_t u = 0;
        if (!Bounded(static_cast<uint64_t>(max), u)) return false;
        v = static_cast<int>(u);
        return true;
    }
    // The low bit is the sign: 3 gives 1 ^ -1, which is -2.
    bool Zigzag(int64_t& v) {
        uint64_t u = 0;
        if (!Varint(u)) return false;
        v = static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
        return true;
    }
    bool Float(float& f) {
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            unsigned b = 0;
            if (!Byte(b)) return false;
            bits |= static_cast<uint32_t>(b) << (8 * i);
        }
        std::memcpy(&f, &bits, sizeof f);
        // NaN and the infinities count as a failed read.
        return std::isfinite(f);
    }
    bool Text(size_t max, std::string& s) {
        unsigned n = 0;
        // The cursor never passes the end, so the subtraction cannot wrap, and n is compared with
        // what is really left.
        if (!Byte(n) || n > max || in_.size() - at_ < n) return false;
        s.assign(in_.substr(at_, n));
        at_ += n;
        return true;
    }
    bool AtEnd() const { return at_ == in_.size(); }

private:
    std::string_view in_;
    size_t at_ = 0;
};

/// The position in steps of 1/2^grid pixel when it is exactly one (a delta carries it whole).
bool Steps(float v, unsigned grid, int64_t& out) {
    const double scale = static_cast<double>(1u << grid);
    // Scaling by a power of two is exact here, so a fraction means the position is off the grid:
    // 3.25 is 13 steps on grid 2 but 6.5 on grid 1.
    const double scaled = static_cast<double>(v) * scale;
    // The negated comparison turns away NaN as well, and the limit keeps the cast below in range.
    if (!(std::fabs(scaled) < 1e9) || scaled != std::floor(scaled)) return false;
    out = static_cast<int64_t>(scaled);
    // Repeats the arithmetic of FromSteps, so a position is accepted only if the decoder gets an
    // equal float back.
    return static_cast<float>(static_cast<double>(out) / scale) == v;
}

float FromSteps(int64_t steps, unsigned grid) {
    return static_cast<float>(static_cast<double>(steps) / static_cast<double>(1u << grid));
}

/// The coarsest grid every pointer position is on, or kRawGrid.
unsigned GridOf(const std::vector<ScriptEvent>& events) {
    // Coarsest first, because fewer steps per pixel make smaller differences, and more of them fit
    // a nibble. Without any pointer events grid 0 passes at once.
    for (unsigned grid = 0; grid <= kFinestGrid; ++grid) {
        bool all = true;
        int64_t unused = 0;
        for (const ScriptEvent& e : events)
            if (e.kind == ScriptEvent::Kind::Pointer &&
                !(Steps(e.position.x, grid, unused) && Steps(e.position.y, grid, unused))) {
                all = false;
                break;
            }
        if (all) return grid;
    }
    return kRawGrid;
}

// The range of a signed four-bit number.
bool Small(int64_t d) {
    return d >= -8 && d <= 7;
}

// x goes in the high half, y in the low: (-1, 3) becomes 0xF3. Both must have passed Small, or the
// mask drops bits.
unsigned Nibbles(int64_t dx, int64_t dy) {
    return static_cast<unsigned>(dx & 15) << 4 | static_cast<unsigned>(dy & 15);
}

// Undoes the mask: 7 stays 7, 8 becomes -8, 15 becomes -1.
int64_t SignedNibble(unsigned v) {
    return v >= 8 ? static_cast<int64_t>(v) - 16 : static_cast<int64_t>(v);
}

// Capitals are refused because HexOf writes small letters: the digest must come back as the very
// same string for WhyNotPlayable to compare.
bool HexDigest(std::string_view hex, uint64_t& out) {
    if (hex.size() != 16) return false;
    out = 0;
    for (const char c : hex) {
        const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (d < 0) return false;
        out = (out << 4) | static_cast<uint64_t>(d);
    }
    return true;
}

// Filled from the last digit backwards over a row of zeros, so leading zeros survive.
std::string HexOf(uint64_t v) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = kDigits[v & 15];
    return s;
}

// Keys and buttons share kOther and are told apart by kHowBit. A pointer action that is neither
// Down nor Up counts as a move.
unsigned WhatOf(const ScriptEvent& e) {
    if (e.kind != ScriptEvent::Kind::Pointer) return kOther;
    return e.action == platform::PointerAction::Down ? kDown
           : e.action == platform::PointerAction::Up ? kUp
                                                     : kMove;
}

/// Where a code starts in a whole address or fragment.
std::string_view CodeOf(std::string_view text) {
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\n' || text.back() == '\r' || text.back() == '\t'))
        text.remove_suffix(1);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n' || text.front() == '\t'))
        text.remove_prefix(1);
    // The last marker wins, so whatever address stands before it is ignored.
    if (const size_t at = text.rfind("#r="); at != std::string_view::npos) return text.substr(at + 3);
    if (text.substr(0, 2) == "r=") return text.substr(2);
    return text;
}

}  // namespace

platform::Expected<std::string> EncodeAttemptLink(const AttemptLink& link) {
    using Result = platform::Expected<std::string>;
    uint64_t digest = 0;
    if (link.version.empty() || link.version.size() > kMaxVersion)
        return Result::Failure("the game version does not fit a link");
    if (!HexDigest(link.assets, digest)) return Result::Failure("the assets digest is not 16 hex digits");
    // The casts to unsigned below rely on there being no negative numbers, and the sensitivity has
    // only two bits. Writing !(dpi > 0) also refuses NaN.
    if (link.level < 0 || link.lastUnlockedLevel < 0 || link.kickPowerLevel < 0 || link.sensitivity < 0 ||
        link.sensitivity > 2 || link.width <= 0 || link.width > kMaxScreen || link.height <= 0 ||
        link.height > kMaxScreen || !(link.dpi > 0) || !std::isfinite(link.dpi) || link.frames < 0 ||
        int64_t{link.frames} >= platform::InputScript::kFrameLimit)
        return Result::Failure("the attempt has a number out of range for a link");
    if (link.events.size() > kAttemptLinkMaxEvents)
        return Result::Failure("the attempt is too long for a link");
    Writer w;
    w.Byte(kAttemptLinkFormat);
    w.Text(link.version);
    for (int shift = 56; shift >= 0; shift -= 8) w.Byte(static_cast<unsigned>(digest >> shift));
    w.Varint(static_cast<uint64_t>(link.level));
    w.Varint(static_cast<uint64_t>(link.lastUnlockedLevel));
    w.Varint(static_cast<uint64_t>(link.kickPowerLevel));
    // The second seed is written only when it differs; the decoder refuses one that repeats the
    // first.
    const bool dressed = link.dressSeed != link.seed;
    // Inverse controls, sensitivity 2 and a daily level give 1 + 4 + 16 = 21.
    w.Byte((link.inverseControls ? 1u : 0u) | static_cast<unsigned>(link.sensitivity) << 1 |
           (dressed ? 8u : 0u) | (link.dailySeed >= 0 ? 16u : 0u));
    w.Varint(link.seed);
    if (dressed) w.Varint(link.dressSeed);
    if (link.dailySeed >= 0) w.Varint(static_cast<uint64_t>(link.dailySeed));
    w.Varint(static_cast<uint64_t>(link.width));
    w.Varint(static_cast<uint64_t>(link.height));
    w.Float(link.dpi);
    w.Varint(static_cast<uint64_t>(link.frames));
    for (int shift = 24; shift >= 0; shift -= 8) w.Byte(link.goalCheck >> shift);
    w.Varint(link.events.size());
    // One grid serves the whole attempt, so a single position off every grid sends all of them as
    // floats.
    const unsigned grid = GridOf(link.events);
    w.Byte(grid);
    // The frame of the last event written; gaps are counted from here.
    long frame = 0;
    int64_t x = 0, y = 0;  // the last pointer position, in steps
    const std::vector<ScriptEvent>& events = link.events;
    for (size_t i = 0; i < events.size(); ++i) {
        const ScriptEvent& e = events[i];
        // Equal frames are allowed and give a gap of 0. An earlier frame would wrap the unsigned
        // gap below.
        if (e.frame < frame || e.frame > link.frames)
            return Result::Failure("the attempt's events are out of order");
        const unsigned what = WhatOf(e);
        if (what == kOther && e.kind != ScriptEvent::Kind::Key &&
            (e.press.empty() || e.press.size() > 255 || e.kind != ScriptEvent::Kind::Press))
            return Result::Failure("the attempt has an event a link cannot carry");
        // A run: moves a frame apart, each a small step from the one before.
        size_t run = 0;
        // The search moves its own copy of the position, since a run that proves too short is
        // dropped and x and y must still be untouched.
        int64_t rx = x, ry = y;
        while (grid != kRawGrid && run < kLongestRun && i + run < events.size()) {
            const ScriptEvent& m = events[i + run];
            int64_t sx = 0, sy = 0;
            // frame stands still during the search, so the first move must fall on frame + 1, the
            // second on frame + 2 and so on.
            if (WhatOf(m) != kMove || m.frame != frame + static_cast<long>(run) + 1 ||
                m.frame > link.frames || !Steps(m.position.x, grid, sx) || !Steps(m.position.y, grid, sy) ||
                !Small(sx - rx) || !Small(sy - ry))
                break;
            rx = sx;
            ry = sy;
            ++run;
        }
        // A run costs two bytes and one per move, an ordinary small move two: three moves take 5
        // bytes instead of 6. The decoder refuses a run shorter than two.
        if (run >= 2) {
            w.Byte(kMove);  // small steps, no gap: a run
            w.Byte(static_cast<unsigned>(run));
            for (size_t k = 0; k < run; ++k) {
                int64_t sx = 0, sy = 0;
                // These succeeded in the search above, so their results need no test.
                Steps(events[i + k].position.x, grid, sx);
                Steps(events[i + k].position.y, grid, sy);
                w.Byte(Nibbles(sx - x, sy - y));
                x = sx;
                y = sy;
            }
            frame += static_cast<long>(run);
            // The loop's own ++i steps over the last move of the run.
            i += run - 1;
            continue;
        }
        const uint64_t gap = static_cast<uint64_t>(e.frame - frame);
        frame = e.frame;
        int64_t sx = 0, sy = 0;
        // GridOf has already found every pointer position on this grid, so Steps cannot fail here.
        if (what != kOther && grid != kRawGrid) {
            Steps(e.position.x, grid, sx);
            Steps(e.position.y, grid, sy);
        }
        // Pointers: small steps (one byte) unless the gap is 0, which marks a run.
        const bool small = what != kOther && grid != kRawGrid && gap > 0 && Small(sx - x) && Small(sy - y);
        // On the raw grid the bit stays clear for pointers, and the decoder insists on that.
        const bool how = what == kOther ? e.kind == ScriptEvent::Kind::Press : grid != kRawGrid && !small;
        // A release five frames later with a small step gives 2 | 5 << 3 = 42.
        w.Byte(what | (how ? kHowBit : 0u) |
               (static_cast<unsigned>(std::min<uint64_t>(gap, kGapEscape)) << 3));
        if (gap >= kGapEscape) w.Varint(gap - kGapEscape);
        if (what != kOther) {
            // Raw positions are absolute, so the running x and y play no part.
            if (grid == kRawGrid) {
                w.Float(e.position.x);
                w.Float(e.position.y);
                continue;
            }
            if (small)
                w.Byte(Nibbles(sx - x, sy - y));
            else {
                w.Zigzag(sx - x);
                w.Zigzag(sy - y);
            }
            x = sx;
            y = sy;
        } else if (how) {
            w.Text(e.press);
        } else {
            w.Byte(static_cast<unsigned char>(e.key));
        }
    }
    std::string& bytes = w.Bytes();
    // Taken before its own four bytes are added, over everything from the format byte on.
    const uint32_t crc = platform::Crc32(bytes);
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((crc >> shift) & 0xFF);
    return platform::ToBase64Url(bytes);
}

// The checks run from the outside in: length, alphabet, base64 shape, checksum, format, and then
// the fields. Each stage decides which sentence the player gets.
platform::Expected<AttemptLink> DecodeAttemptLink(std::string_view text) {
    using Result = platform::Expected<AttemptLink>;
    const Result notALink = Result::Failure("that is not a tablefoot replay link");
    const Result damaged = Result::Failure("that replay link is damaged or cut short: copy it again whole");
    if (text.size() > kAttemptLinkMaxText)
        return Result::Failure("that link is too long to be a tablefoot replay");
    const std::string_view code = CodeOf(text);
    if (code.empty()) return notALink;
    // The cast matters: isalnum is undefined for a negative char.
    for (const char c : code)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return notALink;
    // Characters of the alphabet in a shape no code has: a code cut short.
    std::string bytes;
    if (!platform::FromBase64Url(code, bytes)) return damaged;
    // Four bytes of checksum and at least the format byte.
    if (bytes.size() < 5) return damaged;
    uint32_t crc = 0;
    for (size_t i = bytes.size() - 4; i < bytes.size(); ++i)
        crc = (crc << 8) | static_cast<unsigned char>(bytes[i]);
    // Has to happen before the checksum is computed and before Reader takes its view of the bytes.
    bytes.resize(bytes.size() - 4);
    if (crc != platform::Crc32(bytes)) return damaged;

    Reader r(bytes);
    unsigned format = 0;
    if (!r.Byte(format)) return damaged;
    // Only an intact code gets this far, so a higher number really means a later format and not a
    // flipped bit.
    if (format > kAttemptLinkFormat)
        return Result::Failure("that replay comes from a newer tablefoot: open it in the newest game");
    if (format != kAttemptLinkFormat) return notALink;
    AttemptLink link;
    unsigned settings = 0;
    uint64_t digest = 0, count = 0, frames = 0;
    // From here each step runs only while ok holds, so the first failure leaves the rest unread
    // and one test at the end is enough.
    bool ok = r.Text(kMaxVersion, link.version) && !link.version.empty();
    for (int i = 0; ok && i < 8; ++i) {
        unsigned b = 0;
        ok = r.Byte(b);
        digest = (digest << 8) | b;
    }
    // Settings from 32 up carry bits this format does not define, and both sensitivity bits set
    // would mean 3, which is out of range.
    ok = ok && r.Int(1 << 20, link.level) && r.Int(1 << 20, link.lastUnlockedLevel) &&
         r.Int(1 << 20, link.kickPowerLevel) && r.Byte(settings) && settings < 32 && (settings & 6) != 6 &&
         r.Varint(link.seed);
    link.dressSeed = link.seed;
    if (ok && (settings & 8)) ok = r.Varint(link.dressSeed) && link.dressSeed != link.seed;
    // Without the bit the field keeps its -1, which marks a catalogue level.
    if (ok && (settings & 16)) ok = r.Int(std::numeric_limits<int>::max(), link.dailySeed);
    ok = ok && r.Int(kMaxScreen, link.width) && link.width > 0 && r.Int(kMaxScreen, link.height) &&
         link.height > 0 && r.Float(link.dpi) && link.dpi > 0 && link.dpi < 10000 &&
         r.Bounded(platform::InputScript::kFrameLimit - 1, frames);
    for (int i = 0; ok && i < 4; ++i) {
        unsigned b = 0;
        ok = r.Byte(b);
        link.goalCheck = link.goalCheck << 8 | b;
    }
    ok = ok && r.Bounded(kAttemptLinkMaxEvents, count);
    if (!ok) return damaged;
    link.assets = HexOf(digest);
    link.inverseControls = settings & 1;
    link.sensitivity = static_cast<int>((settings >> 1) & 3);
    link.frames = static_cast<long>(frames);
    // Every event takes a byte at least: a count above what is left is a lie, refused unread.
    link.events.reserve(static_cast<size_t>(std::min<uint64_t>(count, bytes.size())));
    unsigned grid = 0;
    // FromSteps shifts by this number, so 4 to 254 are turned away here.
    if (!r.Byte(grid) || (grid > kFinestGrid && grid != kRawGrid)) return damaged;
    uint64_t frame = 0;
    int64_t x = 0, y = 0;
    // Captures by reference and reads frame, x and y at the call, so they must be brought up to
    // date first.
    auto pointer = [&](platform::PointerAction action) {
        ScriptEvent e;
        e.frame = static_cast<long>(frame);
        e.kind = ScriptEvent::Kind::Pointer;
        e.action = action;
        e.position = platform::Vec2(FromSteps(x, grid), FromSteps(y, grid));
        link.events.push_back(std::move(e));
    };
    while (link.events.size() < count) {
        unsigned head = 0;
        if (!r.Byte(head)) return damaged;
        const unsigned what = head & 3;
        const bool how = head & kHowBit;
        uint64_t gap = head >> 3;
        if (what == kMove && !how && gap == 0 && grid != kRawGrid) {
            unsigned run = 0;
            // A run adds several events in one turn of the loop, so it is checked against count
            // before any of them is added.
            if (!r.Byte(run) || run < 2 || link.events.size() + run > count) return damaged;
            for (unsigned k = 0; k < run; ++k) {
                unsigned b = 0;
                if (!r.Byte(b)) return damaged;
                x += SignedNibble(b >> 4);
                y += SignedNibble(b & 15);
                // Each move of a run lies one frame after the one before, and none may pass the
                // goal's frame.
                if (++frame > frames) return damaged;
                pointer(platform::PointerAction::Move);
            }
            continue;
        }
        if (gap == kGapEscape) {
            uint64_t more = 0;
            if (!r.Bounded(platform::InputScript::kFrameLimit, more)) return damaged;
            gap += more;
        }
        frame += gap;
        if (frame > frames) return damaged;
        if (what != kOther) {
            const platform::PointerAction action = what == kDown ? platform::PointerAction::Down
                                                   : what == kUp ? platform::PointerAction::Up
                                                                 : platform::PointerAction::Move;
            if (grid == kRawGrid) {
                float fx = 0, fy = 0;
                if (how || !r.Float(fx) || !r.Float(fy)) return damaged;
                pointer(action);
                link.events.back().position = platform::Vec2(fx, fy);
                continue;
            }
            if (how) {
                int64_t dx = 0, dy = 0;
                if (!r.Zigzag(dx) || !r.Zigzag(dy)) return damaged;
                x += dx;
                y += dy;
            } else {
                unsigned b = 0;
                // A press or release with neither bit 2 nor a gap is something the encoder does
                // not write.
                if (gap == 0 || !r.Byte(b)) return damaged;
                x += SignedNibble(b >> 4);
                y += SignedNibble(b & 15);
            }
            if (std::llabs(x) > (int64_t{1} << 40) || std::llabs(y) > (int64_t{1} << 40)) return damaged;
            pointer(action);
            continue;
        }
        ScriptEvent e;
        e.frame = static_cast<long>(frame);
        if (how) {
            e.kind = ScriptEvent::Kind::Press;
            if (!r.Text(255, e.press) || e.press.find('/') == std::string::npos) return damaged;
        } else {
            e.kind = ScriptEvent::Kind::Key;
            unsigned key = 0;
            if (!r.Byte(key)) return damaged;
            e.key = static_cast<char>(key);
        }
        link.events.push_back(std::move(e));
    }
    // Bytes left after the last event mean that the count and the content disagree.
    if (!r.AtEnd()) return damaged;
    return link;
}

// Both must match to the letter. The version is compared first, so when both differ the player
// reads the sentence that names the two versions.
std::string WhyNotPlayable(const AttemptLink& link, std::string_view version, std::string_view assets) {
    if (link.version != version)
        return "that replay was made with tablefoot " + link.version + ", and this is " +
               std::string(version) + ": it would not play the same match";
    if (link.assets != assets)
        return "that replay was made with other game content than this tablefoot's: it would not play the "
               "same match";
    return {};
}
