#include "flow/share/attempt_link.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/storage/file_code.h"

namespace {

using platform::ScriptEvent;

enum What : unsigned { kDown = 0, kMove = 1, kUp = 2, kOther = 3 };
constexpr unsigned kHowBit = 4;
constexpr unsigned kGapEscape = 31;
/// Pointer positions in steps of this many per pixel travel as small deltas.
constexpr float kSteps = 8;
constexpr size_t kMaxVersion = 32;
constexpr int kMaxScreen = 16384;

class Writer {
public:
    void Byte(unsigned v) { out_ += static_cast<char>(v & 0xFF); }
    void Varint(uint64_t v) {
        while (v >= 0x80) {
            Byte(static_cast<unsigned>(v & 0x7F) | 0x80);
            v >>= 7;
        }
        Byte(static_cast<unsigned>(v));
    }
    void Zigzag(int64_t v) { Varint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    void Float(float f) {
        uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) Byte(bits >> (8 * i));
    }
    void Text(std::string_view s) {
        Byte(static_cast<unsigned>(s.size()));
        out_ += s;
    }
    std::string& Bytes() { return out_; }

private:
    std::string out_;
};

class Reader {
public:
    explicit Reader(std::string_view bytes) : in_(bytes) {}
    bool Byte(unsigned& v) {
        if (at_ >= in_.size()) return false;
        v = static_cast<unsigned char>(in_[at_++]);
        return true;
    }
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
    bool Int(int max, int& v) {
        uint64_t u = 0;
        if (!Bounded(static_cast<uint64_t>(max), u)) return false;
        v = static_cast<int>(u);
        return true;
    }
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
        return std::isfinite(f);
    }
    bool Text(size_t max, std::string& s) {
        unsigned n = 0;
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

/// The position in 1/8 pixels when it is exactly such a step (so a delta carries it whole).
bool Steps(float v, int64_t& out) {
    const double scaled = static_cast<double>(v) * kSteps;
    if (!(std::fabs(scaled) < 1e9) || scaled != std::floor(scaled)) return false;
    out = static_cast<int64_t>(scaled);
    return static_cast<float>(static_cast<double>(out) / kSteps) == v;
}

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

std::string HexOf(uint64_t v) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string s(16, '0');
    for (int i = 15; i >= 0; --i, v >>= 4) s[static_cast<size_t>(i)] = kDigits[v & 15];
    return s;
}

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
    if (link.level < 0 || link.lastUnlockedLevel < 0 || link.kickPowerLevel < 0 || link.sensitivity < 0 ||
        link.sensitivity > 2 || link.width <= 0 || link.width > kMaxScreen || link.height <= 0 ||
        link.height > kMaxScreen || !(link.dpi > 0) || !std::isfinite(link.dpi) || link.frames < 0 ||
        link.frames >= platform::InputScript::kFrameLimit)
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
    w.Byte((link.inverseControls ? 1u : 0u) | static_cast<unsigned>(link.sensitivity) << 1);
    w.Varint(link.seed);
    w.Varint(static_cast<uint64_t>(link.width));
    w.Varint(static_cast<uint64_t>(link.height));
    w.Float(link.dpi);
    w.Varint(static_cast<uint64_t>(link.frames));
    for (int shift = 24; shift >= 0; shift -= 8) w.Byte(link.goalCheck >> shift);
    w.Varint(link.events.size());
    long frame = 0;
    int64_t x = 0, y = 0;  // the last pointer position, in steps
    for (const ScriptEvent& e : link.events) {
        if (e.frame < frame || e.frame > link.frames)
            return Result::Failure("the attempt's events are out of order");
        const uint64_t gap = static_cast<uint64_t>(e.frame - frame);
        frame = e.frame;
        const unsigned what = WhatOf(e);
        int64_t sx = 0, sy = 0;
        bool how = false;
        if (what != kOther)
            how = Steps(e.position.x, sx) && Steps(e.position.y, sy);
        else if (e.kind == ScriptEvent::Kind::Press) {
            if (e.press.empty() || e.press.size() > 255)
                return Result::Failure("a button's path does not fit a link");
            how = true;
        } else if (e.kind != ScriptEvent::Kind::Key) {
            return Result::Failure("the attempt has an event a link cannot carry");
        }
        w.Byte(what | (how ? kHowBit : 0u) |
               (static_cast<unsigned>(std::min<uint64_t>(gap, kGapEscape)) << 3));
        if (gap >= kGapEscape) w.Varint(gap - kGapEscape);
        if (what != kOther) {
            if (how) {
                w.Zigzag(sx - x);
                w.Zigzag(sy - y);
                x = sx;
                y = sy;
            } else {
                w.Float(e.position.x);
                w.Float(e.position.y);
            }
        } else if (how) {
            w.Text(e.press);
        } else {
            w.Byte(static_cast<unsigned char>(e.key));
        }
    }
    std::string& bytes = w.Bytes();
    const uint32_t crc = platform::Crc32(bytes);
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((crc >> shift) & 0xFF);
    return platform::ToBase64Url(bytes);
}

platform::Expected<AttemptLink> DecodeAttemptLink(std::string_view text) {
    using Result = platform::Expected<AttemptLink>;
    const Result notALink = Result::Failure("that is not a tablefoot replay link");
    const Result damaged = Result::Failure("that replay link is damaged or cut short: copy it again whole");
    if (text.size() > kAttemptLinkMaxText)
        return Result::Failure("that link is too long to be a tablefoot replay");
    const std::string_view code = CodeOf(text);
    if (code.empty()) return notALink;
    std::string bytes;
    if (!platform::FromBase64Url(code, bytes)) return notALink;
    if (bytes.size() < 5) return damaged;
    uint32_t crc = 0;
    for (size_t i = bytes.size() - 4; i < bytes.size(); ++i)
        crc = (crc << 8) | static_cast<unsigned char>(bytes[i]);
    bytes.resize(bytes.size() - 4);
    if (crc != platform::Crc32(bytes)) return damaged;

    Reader r(bytes);
    unsigned format = 0;
    if (!r.Byte(format)) return damaged;
    if (format > kAttemptLinkFormat)
        return Result::Failure("that replay comes from a newer tablefoot: open it in the newest game");
    if (format != kAttemptLinkFormat) return notALink;
    AttemptLink link;
    unsigned settings = 0;
    uint64_t digest = 0, count = 0, frames = 0;
    bool ok = r.Text(kMaxVersion, link.version) && !link.version.empty();
    for (int i = 0; ok && i < 8; ++i) {
        unsigned b = 0;
        ok = r.Byte(b);
        digest = (digest << 8) | b;
    }
    ok = ok && r.Int(1 << 20, link.level) && r.Int(1 << 20, link.lastUnlockedLevel) &&
         r.Int(1 << 20, link.kickPowerLevel) && r.Byte(settings) && settings < 6 && r.Varint(link.seed) &&
         r.Int(kMaxScreen, link.width) && link.width > 0 && r.Int(kMaxScreen, link.height) &&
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
    link.sensitivity = static_cast<int>(settings >> 1);
    link.frames = static_cast<long>(frames);
    // Every event takes a byte at least: a count above what is left is a lie, refused unread.
    link.events.reserve(static_cast<size_t>(std::min<uint64_t>(count, bytes.size())));
    uint64_t frame = 0;
    int64_t x = 0, y = 0;
    for (uint64_t i = 0; i < count; ++i) {
        unsigned head = 0;
        if (!r.Byte(head)) return damaged;
        uint64_t gap = head >> 3;
        if (gap == kGapEscape) {
            uint64_t more = 0;
            if (!r.Bounded(platform::InputScript::kFrameLimit, more)) return damaged;
            gap += more;
        }
        frame += gap;
        if (frame > frames) return damaged;
        ScriptEvent e;
        e.frame = static_cast<long>(frame);
        const unsigned what = head & 3;
        const bool how = head & kHowBit;
        if (what != kOther) {
            e.kind = ScriptEvent::Kind::Pointer;
            e.action = what == kDown ? platform::PointerAction::Down
                       : what == kUp ? platform::PointerAction::Up
                                     : platform::PointerAction::Move;
            if (how) {
                int64_t dx = 0, dy = 0;
                if (!r.Zigzag(dx) || !r.Zigzag(dy)) return damaged;
                x += dx;
                y += dy;
                if (std::llabs(x) > (int64_t{1} << 40) || std::llabs(y) > (int64_t{1} << 40)) return damaged;
                e.position = platform::Vec2(static_cast<float>(static_cast<double>(x) / kSteps),
                                            static_cast<float>(static_cast<double>(y) / kSteps));
            } else if (!r.Float(e.position.x) || !r.Float(e.position.y)) {
                return damaged;
            }
        } else if (how) {
            e.kind = ScriptEvent::Kind::Press;
            if (!r.Text(255, e.press) || e.press.find('/') == std::string::npos) return damaged;
        } else {
            e.kind = ScriptEvent::Kind::Key;
            unsigned key = 0;
            if (!r.Byte(key)) return damaged;
            e.key = static_cast<char>(key);
        }
        link.events.push_back(std::move(e));
        if (link.events.size() > bytes.size()) return damaged;
    }
    if (!r.AtEnd()) return damaged;
    return link;
}

std::string WhyNotPlayable(const AttemptLink& link, std::string_view version, std::string_view assets) {
    if (link.version != version)
        return "that replay was made with tablefoot " + link.version + ", and this is " +
               std::string(version) + ": it would not play the same match";
    if (link.assets != assets)
        return "that replay was made with other game content than this tablefoot's: it would not play the "
               "same match";
    return {};
}
