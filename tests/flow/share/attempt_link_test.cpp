// The replay link's code: what it carries comes back whole, and every kind of bad text gets
// its one sentence.
#include "flow/share/attempt_link.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/storage/file_code.h"

namespace {

using platform::PointerAction;
using platform::ScriptEvent;

// Kind, key and press keep ScriptEvent's defaults, which the round trip compares too.
ScriptEvent Pointer(long frame, PointerAction action, float x, float y) {
    ScriptEvent e;
    e.frame = frame;
    e.action = action;
    e.position = {x, y};
    return e;
}

/// A one-kick win as the game records it, with a key, a button and an off-grid position.
AttemptLink OneKick() {
    AttemptLink link;
    link.version = "0.2.0";
    link.assets = "0123456789abcdef";
    link.level = 12;
    link.lastUnlockedLevel = 14;
    link.kickPowerLevel = 2;
    link.inverseControls = true;
    link.sensitivity = 1;
    link.seed = 0xfedcba9876543210ull;
    link.dressSeed = 77;
    link.width = 390;
    link.height = 844;
    link.dpi = 163.5f;
    link.frames = 400;
    link.goalCheck = 0xdeadbeef;
    // The positions cover whole pixels, eighths such as 301.25, a value between eighths and a
    // negative y. Frames never go back and stay within the 400 set above; the encoder refuses a
    // link that breaks either rule.
    link.events = {Pointer(40, PointerAction::Down, 195, 300),
                   Pointer(41, PointerAction::Move, 196.5f, 301.25f),
                   Pointer(42, PointerAction::Move, 197.3f, -2),
                   Pointer(90, PointerAction::Up, 197.3f, -2)};
    ScriptEvent key;
    key.frame = 200;
    key.kind = ScriptEvent::Kind::Key;
    key.key = 'C';
    ScriptEvent press;
    press.frame = 200;
    press.kind = ScriptEvent::Kind::Press;
    press.press = "ui/reset";
    // Key and press share frame 200, so equal frames are allowed. The press must stay last: two of
    // the refusal cases spoil events.back(), one by clearing its button name.
    link.events.push_back(key);
    link.events.push_back(press);
    return link;
}

TEST(AttemptLink, ADailyLevelKeepsItsLayoutSeed) {
    AttemptLink link = OneKick();
    // Zero is a real layout seed and must not be confused with the -1 that a link without one
    // reads back.
    for (int seed : {0, 12, 1 << 30}) {
        link.dailySeed = seed;
        auto back = DecodeAttemptLink(*EncodeAttemptLink(link));
        ASSERT_TRUE(back) << back.Error();
        EXPECT_EQ(back->dailySeed, seed);
        EXPECT_EQ(back->dressSeed, 77u);
    }
}

std::string Code(const AttemptLink& link) {
    // EXPECT does not end the test, so a refused link reports its error and yields an empty string
    // instead of being dereferenced.
    auto code = EncodeAttemptLink(link);
    EXPECT_TRUE(code) << code.Error();
    return code ? *code : "";
}

/// The code of these bytes with a right checksum: a well-made link of a foreign layout.
std::string Checked(std::string bytes) {
    // Taken before the loop, which appends to the very bytes it covers. The highest byte goes
    // first: 0x12345678 adds 12, 34, 56, 78.
    const uint32_t crc = platform::Crc32(bytes);
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((crc >> shift) & 0xFF);
    return platform::ToBase64Url(bytes);
}

TEST(AttemptLink, CarriesEveryFieldAndEventExactly) {
    const AttemptLink link = OneKick();
    const std::string code = Code(link);
    for (const std::string& text :
         {code, "#r=" + code, "r=" + code, "http://localhost:8000/#r=" + code + "\n"}) {
        auto back = DecodeAttemptLink(text);
        ASSERT_TRUE(back) << back.Error();
        EXPECT_EQ(back->version, link.version);
        EXPECT_EQ(back->assets, link.assets);
        EXPECT_EQ(back->level, 12);
        EXPECT_EQ(back->lastUnlockedLevel, 14);
        EXPECT_EQ(back->kickPowerLevel, 2);
        EXPECT_TRUE(back->inverseControls);
        EXPECT_EQ(back->sensitivity, 1);
        EXPECT_EQ(back->seed, link.seed);
        EXPECT_EQ(back->dressSeed, 77u);
        EXPECT_EQ(back->dailySeed, -1);
        EXPECT_EQ(back->width, 390);
        EXPECT_EQ(back->height, 844);
        EXPECT_EQ(back->dpi, 163.5f);
        EXPECT_EQ(back->frames, 400);
        EXPECT_EQ(back->goalCheck, 0xdeadbeef);
        // Fatal, because the loop below indexes both lists by the size of the original.
        ASSERT_EQ(back->events.size(), link.events.size());
        for (size_t i = 0; i < link.events.size(); ++i) {
            const ScriptEvent &a = link.events[i], &b = back->events[i];
            EXPECT_EQ(a.frame, b.frame) << i;
            EXPECT_EQ(a.kind, b.kind) << i;
            EXPECT_EQ(a.action, b.action) << i;
            // Bit for bit: 197.3 is no step of 1/8 pixel and travels as its float.
            EXPECT_EQ(a.position.x, b.position.x) << i;
            EXPECT_EQ(a.position.y, b.position.y) << i;
            EXPECT_EQ(a.key, b.key) << i;
            EXPECT_EQ(a.press, b.press) << i;
        }
        // Encoding the decoded link again must give the same text, so one attempt has one code
        // whichever form it was read from.
        EXPECT_EQ(Code(*back), code);
    }
}

TEST(AttemptLink, AnAttemptOfTenAimedKicksStaysShort) {
    // Ten kicks, each aimed for a second and a half with a finger that moves every frame:
    // a long attempt of a player who takes care.
    AttemptLink link = OneKick();
    link.events.clear();
    link.frames = 3600;
    for (long kick = 0; kick < 10; ++kick) {
        // Kicks start 300 frames apart and last 90, so frames keep rising; the last runs from 2800
        // to 2890, inside the 3600 set above.
        const long start = 100 + kick * 300;
        float x = 195, y = 300;
        link.events.push_back(Pointer(start, PointerAction::Down, x, y));
        for (long f = 1; f < 90; ++f) {
            // Whole-pixel steps of -2 to 2: for kick 0, f = 1 gives 7 % 5 - 2 = 0.
            x += static_cast<float>((f * 7 + kick) % 5) - 2;
            y -= static_cast<float>(f % 3);
            link.events.push_back(Pointer(start + f, PointerAction::Move, x, y));
        }
        link.events.push_back(Pointer(start + 90, PointerAction::Up, x, y));
    }
    const size_t ten = Code(link).size();
    EXPECT_LT(ten, 2000u);
    // One down, 89 moves and one up make 91 events, so this keeps exactly the first kick. All ten
    // kicks are 910 events, which leaves little over two characters for each under the limit of
    // 2000.
    link.events.resize(91);
    EXPECT_LT(Code(link).size(), 300u);
    EXPECT_TRUE(DecodeAttemptLink(Code(link)));
}

TEST(AttemptLink, RefusesWhatDoesNotFitInsteadOfRounding) {
    struct Case {
        const char* what;
        void (*spoil)(AttemptLink&);
    };
    const Case cases[] = {
        {"no version", [](AttemptLink& l) { l.version.clear(); }},
        {"assets no digest", [](AttemptLink& l) { l.assets = "xyz"; }},
        {"negative level", [](AttemptLink& l) { l.level = -1; }},
        {"sensitivity 3", [](AttemptLink& l) { l.sensitivity = 3; }},
        {"no density", [](AttemptLink& l) { l.dpi = 0; }},
        {"events out of order", [](AttemptLink& l) { l.events[1].frame = 2; }},
        {"event after the goal", [](AttemptLink& l) { l.events.back().frame = 401; }},
        {"empty button", [](AttemptLink& l) { l.events.back().press.clear(); }},
    };
    for (const Case& c : cases) {
        // A fresh link for each case, so the one spoiled field is the only reason to refuse it.
        AttemptLink link = OneKick();
        c.spoil(link);
        EXPECT_FALSE(EncodeAttemptLink(link)) << c.what;
    }
}

TEST(AttemptLink, EveryBadLinkGetsItsSentence) {
    const std::string good = Code(OneKick());
    std::string oneByte = good;
    // The replacement always differs from what stood there and stays in the base64url alphabet, so
    // the text still decodes to bytes and the damage has to be found in them.
    oneByte[good.size() / 2] = oneByte[good.size() / 2] == 'A' ? 'B' : 'A';
    std::string newerFormat = good;
    {
        std::string bytes;
        ASSERT_TRUE(platform::FromBase64Url(good, bytes));
        // Drops the four checksum bytes, raises the format in the first byte and lets Checked add
        // a matching checksum. Otherwise the link would count as damaged, and the answer about a
        // newer version would go untested.
        bytes.resize(bytes.size() - 4);
        bytes[0] = static_cast<char>(kAttemptLinkFormat + 1);
        newerFormat = Checked(bytes);
    }
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // Cases built with Checked carry a right checksum, so the decoder must find the fault in the
    // content itself. In "checked but cut inside", format 1 is followed by length 5 and the
    // version 0.2.0, and then the bytes end before the next field.
    const Case cases[] = {
        {"empty", "", "not a tablefoot replay link"},
        {"only the fragment's name", "#r=", "not a tablefoot replay link"},
        {"not base64", "#r=hello+world!", "not a tablefoot replay link"},
        {"truncated", good.substr(0, good.size() - 7), "damaged or cut short"},
        {"truncated to a few bytes", good.substr(0, 6), "damaged or cut short"},
        {"one byte changed", oneByte, "damaged or cut short"},
        {"a newer format", newerFormat, "newer tablefoot"},
        {"format 0", Checked(std::string(1, '\0') + "xyz"), "not a tablefoot replay link"},
        {"checked but cut inside", Checked(std::string(1, '\1') + "\x05" + "0.2.0"), "damaged or cut short"},
        {"checked with bytes left over",
         Checked(std::string(1, '\1') + std::string(200, '\x01')),
         "damaged or cut short"},
        {"an event count beyond its bytes",
         Checked(std::string(1, '\1') +
                 "\x01"
                 "x" +
                 std::string(8, '\0') + "\0\0\0\0\x10\x10\x10\x00\x00\x80\x3f\x01\0\0\0\0\xff\x7f"),
         "damaged or cut short"},
        {"100 kB", "#r=" + std::string(100 * 1024, 'A'), "too long"},
    };
    for (const Case& c : cases) {
        auto link = DecodeAttemptLink(c.text);
        ASSERT_FALSE(link) << c.what;
        EXPECT_NE(link.Error().find(c.says), std::string::npos) << c.what << ": " << link.Error();
    }
}

TEST(AttemptLink, PlaysOnlyOnTheBuildAndContentThatMadeIt) {
    const AttemptLink link = OneKick();
    // An empty answer means the link can be played; otherwise the text says why not. The version
    // named is the one that made the link, 0.2.0, not the running 0.3.0.
    EXPECT_EQ(WhyNotPlayable(link, "0.2.0", "0123456789abcdef"), "");
    EXPECT_NE(WhyNotPlayable(link, "0.3.0", "0123456789abcdef").find("made with tablefoot 0.2.0"),
              std::string::npos);
    EXPECT_NE(WhyNotPlayable(link, "0.2.0", "fedcba9876543210").find("other game content"),
              std::string::npos);
}

}  // namespace
