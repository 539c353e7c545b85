// Recorded input: parsing, refusals with line numbers, feeding by frame.
#include "platform/input/input_script.h"

#include <gtest/gtest.h>

namespace {

TEST(InputScriptTest, FeedsEventsAtTheirFramesInFileOrder) {
    auto script = InputScript::Parse(
        "{\"frame\":3,\"pointer\":\"down\",\"x\":10,\"y\":20}\n"
        "\n"
        "{\"frame\":2,\"key\":\"C\"}\n"
        "{\"frame\":3,\"pointer\":\"up\",\"x\":12,\"y\":20}\n"
        "{\"frame\":4,\"press\":\"winView/next\"}\n");
    ASSERT_TRUE(script) << script.Error();
    InputScript s = *script;
    Input input;
    std::vector<std::string> presses;
    auto press = [&](const std::string& p) { presses.push_back(p); };

    s.Feed(2, input, press);
    input.Latch();
    EXPECT_TRUE(input.GetKeyDown('C'));
    s.Feed(3, input, press);
    input.Latch();
    EXPECT_TRUE(input.GetMouseButtonDown());
    EXPECT_TRUE(input.GetMouseButtonUp());  // down and up within one frame
    EXPECT_FALSE(input.GetKeyDown('C'));
    EXPECT_EQ(input.MousePosition(), Vec2(12, 20));
    s.Feed(4, input, press);
    EXPECT_EQ(presses, std::vector<std::string>{"winView/next"});
    EXPECT_EQ(s.LastFrame(), 4);
}

TEST(InputScriptTest, RefusesBadLinesNamingTheLine) {
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {"not json", "line 1: not a JSON object"},
        {"{\"frame\":1,\"key\":\"C\"}\n{\"pointer\":\"down\",\"x\":1,\"y\":1}", "line 2: \"frame\""},
        {"{\"frame\":-1,\"key\":\"C\"}", "\"frame\""},
        {"{\"frame\":1,\"pointer\":\"drag\",\"x\":1,\"y\":1}", "\"pointer\" must be"},
        {"{\"frame\":1,\"pointer\":\"down\",\"x\":1}", "\"x\" and \"y\""},
        {"{\"frame\":1,\"key\":\"Ctrl\"}", "one character"},
        {"{\"frame\":1,\"press\":\"next\"}", "<window>/<button>"},
        {"{\"frame\":1}", "needs"},
    };
    for (const auto& c : cases) {
        auto script = InputScript::Parse(c.text);
        ASSERT_FALSE(script) << c.text;
        EXPECT_NE(script.Error().find(c.mentions), std::string::npos) << script.Error();
    }
}

TEST(InputScriptTest, FormatReadsBackAsTheSameEvent) {
    ScriptEvent e;
    e.frame = 9;
    e.action = PointerAction::Up;
    e.position = Vec2(1.5f, 2);
    auto back = InputScript::Parse(InputScript::Format(e));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Events()[0].frame, 9);
    EXPECT_EQ(back->Events()[0].action, PointerAction::Up);
    EXPECT_EQ(back->Events()[0].position, Vec2(1.5f, 2));
}

}  // namespace
