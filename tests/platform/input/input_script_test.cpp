// Recorded input: parsing, refusals with line numbers, feeding by frame.
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

namespace {

// Checks the text form of recorded input in both directions: JSON lines parsed into events and an
// optional header, and those values formatted back into lines. Parse and Load yield either a
// script or an error, so the tests assert success before they dereference. Feed hands over the
// events of one frame: pointer and key events go into an Input, which shows them only after Latch,
// while button presses go straight to a callback. The round-trip tests send Format's output
// through Parse and compare fields.
TEST(InputScriptTest, FeedsEventsAtTheirFramesInFileOrder) {
    auto script = platform::InputScript::Parse(
        "{\"frame\":3,\"pointer\":\"down\",\"x\":10,\"y\":20}\n"
        "\n"
        "{\"frame\":2,\"key\":\"C\"}\n"
        "{\"frame\":3,\"pointer\":\"up\",\"x\":12,\"y\":20}\n"
        "{\"frame\":4,\"press\":\"winView/next\"}\n");
    ASSERT_TRUE(script) << script.Error();
    platform::InputScript s = *script;
    platform::Input input;
    std::vector<std::string> presses;
    auto press = [&](const std::string& p) { presses.push_back(p); };

    s.Feed(2, input, press);
    input.Latch();
    // The key line stands after a frame 3 line in the text, yet comes out at frame 2: the frame
    // number decides when an event is fed, not its place among the lines.
    EXPECT_TRUE(input.GetKeyDown('C'));
    s.Feed(3, input, press);
    input.Latch();
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButtonUp());  // down and up within one frame
    // A key-down lasts for one latch only; the second Latch has cleared it.
    EXPECT_FALSE(input.GetKeyDown('C'));
    // The up event comes later in the text than the down at x 10, so its position is the one that
    // stays.
    EXPECT_EQ(input.MousePosition(), platform::Vec2(12, 20));
    s.Feed(4, input, press);
    // No Latch is needed here, because presses bypass the Input.
    EXPECT_EQ(presses, std::vector<std::string>{"winView/next"});
    EXPECT_EQ(s.LastFrame(), 4);
}

TEST(InputScriptTest, RefusesBadLinesNamingTheLine) {
    // Each text is paired with a fragment its error must contain. Columns count from 1, and a cut
    // line is reported one past its end: the 14 characters of the second line give column 15.
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"not json", "line 1, column 2: malformed JSON: syntax error"},
        {"{\"frame\":1,\"key\":\"C\"}\n[1]", "line 2, column 1: not a JSON object"},
        // A cut line, invalid UTF-8 and nesting past the bound: where and why.
        {"{\"frame\":1,\"key\":\"C\"}\n{\"frame\":2,\"ke", "line 2, column 15: malformed JSON:"},
        {"{\"frame\":1,\"press\":\"a/\xff\"}", "line 1, column 23: malformed JSON: syntax error"},
        {"{\"frame\":1,\"key\":\"C\"}\n{\"pointer\":\"down\",\"x\":1,\"y\":1}", "line 2: \"frame\""},
        {"{\"frame\":-1,\"key\":\"C\"}", "\"frame\""},
        {"{\"frame\":1,\"pointer\":\"drag\",\"x\":1,\"y\":1}", "\"pointer\" must be"},
        {"{\"frame\":1,\"pointer\":\"down\",\"x\":1}", "\"x\" and \"y\""},
        {"{\"frame\":1,\"key\":\"Ctrl\"}", "one character"},
        {"{\"frame\":1,\"press\":\"next\"}", "<window>/<button>"},
        {"{\"frame\":1}", "needs"},
        // Frames past 2^31 would overflow the frame counter; 2^64 - 1 used to read back as -1.
        {"{\"frame\":2147483648,\"key\":\"C\"}", "\"frame\""},
        {"{\"frame\":18446744073709551615,\"key\":\"C\"}", "\"frame\""},
        {"{\"frame\":1e400,\"key\":\"C\"}", "line 1, column 14: malformed JSON: number overflow"},
        {"{\"frame\":1,\"key\":\"C\"}\n{\"recording\":\"0.2.0\"}",
         "line 2: a recording's header must be its first"},
        {"{\"recording\":\"0.2.0\",\"width\":10}", "\"width\""},
        {"{\"recording\":\"0.2.0\",\"frames\":4294967296}", "\"frames\""},
        {"{\"recording\":\"0.2.0\",\"seed\":-1}", "\"seed\""},
    };
    for (const auto& c : cases) {
        auto script = platform::InputScript::Parse(c.text);
        ASSERT_FALSE(script) << c.text;
        EXPECT_NE(script.Error().find(c.mentions), std::string::npos) << script.Error();
    }
    // The prefix of the second line is 15 characters long and its object is level 1. The 63rd
    // bracket, at column 78, reaches level 64, so the 64th, at column 79, is the first refused.
    const std::string deep = "{\"frame\":1,\"key\":\"C\"}\n{\"frame\":2,\"x\":" + std::string(100000, '[');
    auto script = platform::InputScript::Parse(deep);
    ASSERT_FALSE(script);
    EXPECT_EQ(script.Error(), "line 2, column 79: arrays and objects nested deeper than 64");
}

TEST(InputScriptTest, FormatReadsBackAsTheSameEvent) {
    platform::ScriptEvent e;
    e.frame = 9;
    e.action = platform::PointerAction::Up;
    // 1.5 has an exact binary form, so the comparison after the trip through text can be exact.
    e.position = platform::Vec2(1.5f, 2);
    auto back = platform::InputScript::Parse(platform::InputScript::Format(e));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Events()[0].frame, 9);
    EXPECT_EQ(back->Events()[0].action, platform::PointerAction::Up);
    EXPECT_EQ(back->Events()[0].position, platform::Vec2(1.5f, 2));
}

TEST(InputScriptTest, ARecordingsHeaderReadsBackAndIsNoEvent) {
    platform::RecordingHeader h;
    h.version = "0.2.0";
    // The largest 64-bit value: a seed read through a double or a signed integer would come back
    // changed.
    h.seed = 18446744073709551615ull;
    h.width = 600;
    h.height = 900;
    h.dpi = 160;
    h.frames = 2147483647;
    h.assets = "00ff";
    platform::ScriptEvent e;
    // The highest frame accepted, one below the 2147483648 refused above.
    e.frame = 2147483647;
    e.kind = platform::ScriptEvent::Kind::Press;
    e.press = "winView/next";
    // The header has to be formatted first, since Parse refuses one on a later line.
    auto back = platform::InputScript::Parse(platform::InputScript::Format(h) + "\n" +
                                             platform::InputScript::Format(e) + "\n");
    ASSERT_TRUE(back) << back.Error();
    ASSERT_TRUE(back->Header());
    EXPECT_EQ(back->Header()->seed, h.seed);
    EXPECT_EQ(back->Header()->width, 600);
    EXPECT_EQ(back->Header()->height, 900);
    EXPECT_EQ(back->Header()->dpi, 160.0f);
    EXPECT_EQ(back->Header()->frames, 2147483647);
    EXPECT_EQ(back->Header()->assets, "00ff");
    // Two lines but one event: the header is kept apart. The assert also guards the index below.
    ASSERT_EQ(back->Events().size(), 1u);
    EXPECT_EQ(back->Events()[0].press, "winView/next");
}

TEST(InputScriptTest, AHeaderWithoutAHeightFormatsToALineThatReadsBack) {
    // Found by the fuzzer: a header without "height" was written back with "height":0.
    auto script = platform::InputScript::Load(TABLEFOOT_SOURCE_DIR
                                              "/tests/platform/input/fixtures/header_without_height.jsonl");
    ASSERT_TRUE(script) << script.Error();
    ASSERT_TRUE(script->Header());
    auto again = platform::InputScript::Parse(platform::InputScript::Format(*script->Header()));
    ASSERT_TRUE(again) << again.Error();
    // A height that was never given reads as 0, before and after the trip.
    EXPECT_EQ(again->Header()->height, 0);
    EXPECT_EQ(again->Header()->width, 540);
}

}  // namespace
