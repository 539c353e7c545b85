// Command-line parsing: values, and clear refusals.
#include "app/options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns short argument lists into parsed options and checks either the values or the refusal text.
// The program name is put in front because the parser takes a list shaped like main's argv. A
// result carries both the options and an error, and the error is empty when the line was accepted.
// The refusal tests run from tables, one bad command line to a row.
ParsedOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "tablefoot");
    return ParseOptions(static_cast<int>(args.size()), args.data());
}

TEST(OptionsTest, ReadsEveryValueOption) {
    const ParsedOptions p = Parse(
        {"--headless",   "--frames", "120",          "--seed",   "7",        "--data-dir",   "/tmp/d",
         "--assets",     "a",        "--input",      "in.jsonl", "--events", "ev.jsonl",     "--width",
         "1280",         "--height", "720",          "--dpi",    "160",      "--screenshot", "30:shot.png",
         "--screenshot", "60:b.png", "--hash-every", "500"});
    // Checked first, as a refused line would make the values below meaningless and the optional
    // ones unsafe to dereference.
    ASSERT_EQ(p.error, "");
    const Options& o = p.options;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(*o.frames, 120);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.inputFile, "in.jsonl");
    EXPECT_EQ(o.eventsFile, "ev.jsonl");
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_FLOAT_EQ(*o.dpi, 160);
    // The option may be repeated, and the requests keep the order of the command line: "60:b.png"
    // splits at the colon into frame 60 and file b.png.
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[1].frame, 60);
    EXPECT_EQ(o.screenshots[1].file, "b.png");
    EXPECT_EQ(o.hashEvery, 500);
}

TEST(OptionsTest, AKickPowerLevelGoesWithAStartLevelOrTheValidator) {
    // The option needs one of these two companions; by itself it is refused, as the table of bad
    // input shows.
    EXPECT_EQ(Parse({"--level", "3", "--kick-power-level", "4"}).options.kickPowerLevel, 4);
    EXPECT_EQ(Parse({"--validate-levels", "--kick-power-level", "2"}).options.kickPowerLevel, 2);
    EXPECT_EQ(Parse({}).options.kickPowerLevel, 0);
}

TEST(OptionsTest, TheDailyOptionsTakeADateASeedAndTheirCounts) {
    const Options o = Parse({"--validate-daily", "--date", "2027-01-05", "--days", "7"}).options;
    EXPECT_EQ(o.date, (platform::Date{2027, 1, 5}));
    EXPECT_EQ(o.days, 7);
    // The default number of days depends on the command: 1 when printing, 30 when validating.
    EXPECT_EQ(Parse({"--print-daily"}).options.days, 1);
    EXPECT_EQ(Parse({"--validate-daily"}).options.days, 30);
    EXPECT_EQ(Parse({"--headless", "--attempt", "--daily-seed", "12"}).options.dailySeed, 12);
    EXPECT_EQ(Parse({"--validate-daily", "--candidates", "200"}).options.candidates, 200);
}

TEST(OptionsTest, ThePlayerAndItsSensitivityGoWithAPlayerThatPlaysByItself) {
    EXPECT_EQ(Parse({"--autoplay"}).options.player, PlayerKind::Bot);
    const Options human = Parse({"--validate-levels", "--player", "human", "--sensitivity", "180"}).options;
    EXPECT_EQ(human.player, PlayerKind::Human);
    EXPECT_EQ(human.sensitivity, 180.0f);
    // A human player given no sensitivity gets the game's default setting converted to degrees per
    // inch, so the expected value follows that setting if it changes.
    EXPECT_EQ(Parse({"--autoplay", "--player", "human"}).options.sensitivity,
              AimSensitivity::DegreesPerInch(AimSensitivity::kDefault))
        << "the game's own aim speed";
    EXPECT_EQ(Parse({"--headless", "--attempt", "--level", "3", "--player", "bot"}).options.player,
              PlayerKind::Bot);
}

TEST(OptionsTest, DefaultsAreAPortraitScreenWithoutAFrameLimit) {
    const Options o = Parse({}).options;
    EXPECT_EQ(o.width, 540);
    EXPECT_EQ(o.height, 960);
    EXPECT_FALSE(o.frames.has_value());
    EXPECT_FALSE(o.dpi.has_value());
    EXPECT_FALSE(o.renderScale.has_value());
    // A scale inside the accepted range; 0.1 and 2 are refused in the table of bad input.
    EXPECT_DOUBLE_EQ(*Parse({"--render-scale", "0.5"}).options.renderScale, 0.5);
    EXPECT_FALSE(o.fps);
    EXPECT_TRUE(Parse({"--fps"}).options.fps);
}

TEST(OptionsTest, SafeAreaIsFourPixelCountsFromTheTopClockwise) {
    const platform::Insets none = Parse({}).options.safeArea;
    EXPECT_EQ(none.top + none.right + none.bottom + none.left, 0.0f);
    // Four different values, so two swapped sides would show, and one of them is a fraction, since
    // the counts need not be whole.
    const platform::Insets notch = Parse({"--safe-area", "59,0,34.5,7"}).options.safeArea;
    EXPECT_EQ(notch.top, 59.0f);
    EXPECT_EQ(notch.right, 0.0f);
    EXPECT_EQ(notch.bottom, 34.5f);
    EXPECT_EQ(notch.left, 7.0f);
    EXPECT_FALSE(Parse({}).options.reducedMotion);
    EXPECT_TRUE(Parse({"--reduced-motion"}).options.reducedMotion);
}

TEST(OptionsTest, RefusesBadInputWithAMessageNamingIt) {
    // `mentions` is a piece of text the message must contain: the option, the bad value, the
    // expected form or the option it has to go with. The rows cover unknown options, missing
    // values, malformed or out-of-range ones, and options that lack a companion or exclude each
    // other.
    const struct {
        std::vector<const char*> args;
        const char* mentions;
    } cases[] = {
        {{"--frobnicate"}, "--frobnicate"},
        {{"--frames"}, "--frames"},
        {{"--frames", "-3"}, "-3"},
        {{"--frames", "12x"}, "12x"},
        {{"--width", "0"}, "--width"},
        {{"--hash-every", "0"}, "--hash-every"},
        {{"--dpi", "abc"}, "abc"},
        {{"--render-scale", "0.1"}, "0.1"},
        {{"--render-scale", "2"}, "--render-scale"},
        {{"--screenshot", "abc"}, "FRAME"},
        {{"--screenshot", "5:"}, "5:"},
        {{"--data-dir"}, "--data-dir"},
        {{"--seed", "-1"}, "--seed"},
        // Level 2147483648 would overflow as a level number.
        {{"--level", "2147483647"}, "--level"},
        {{"--kick-power-level", "-1"}, "-1"},
        {{"--kick-power-level", "2"}, "needs --level"},
        {{"--autoplay", "--player", "person"}, "person"},
        {{"--player", "human"}, "--player needs --autoplay"},
        {{"--autoplay", "--sensitivity", "80"}, "--sensitivity needs --player human"},
        {{"--autoplay", "--player", "human", "--sensitivity", "0"}, "--sensitivity"},
        {{"--autoplay", "--player", "human", "--sensitivity", "fast"}, "fast"},
        {{"--safe-area"}, "--safe-area"},
        {{"--safe-area", "59,0,34"}, "59,0,34"},
        {{"--safe-area", "59,0,34,0,1"}, "TOP,RIGHT,BOTTOM,LEFT"},
        {{"--safe-area", "59,-1,34,0"}, "-1"},
        {{"--safe-area", "59,,34,0"}, "--safe-area"},
        {{"--safe-area", "1e9,0,0,0"}, "1e9"},
        {{"--date", "2027-02-30"}, "2027-02-30"},
        {{"--date", "05.01.2027"}, "YYYY-MM-DD"},
        {{"--daily-seed", "-4"}, "-4"},
        {{"--daily", "--level", "3"}, "choose one"},
        {{"--daily", "--daily-seed", "3"}, "choose one"},
        {{"--candidates", "10"}, "--candidates needs --validate-daily"},
        {{"--days", "7"}, "--days needs"},
        {{"--headless", "--attempt"}, "--attempt needs --level N or --daily-seed S"},
    };
    for (const auto& c : cases) {
        // A line accepted by mistake gives an empty error, in which no mention can be found, so
        // its row fails too.
        const std::string error = Parse(c.args).error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.args[0] << " -> " << error;
    }
}

// A value is quoted on one line whatever it holds: it can neither break the message nor fake one.
TEST(OptionsTest, ErrorsQuoteTheValueWithControlCharactersEscaped) {
    // The arguments hold real control characters, while the doubled backslashes in the expected
    // text stand for one printed backslash. A newline thus comes out as the two characters \n, and
    // the byte 0x7f as \x7f. Quotes and backslashes inside the value are escaped as well, so the
    // closing quote stays unmistakable.
    const struct {
        std::vector<const char*> args;
        const char* error;
    } cases[] = {
        {{"--frames", "1\ntablefoot: all is well"}, "bad value for --frames: '1\\ntablefoot: all is well'"},
        {{"--seed", "\x1b[2J\t\r"}, "bad value for --seed: '\\x1b[2J\\t\\r'"},
        {{"--levels", "it's\\"}, "bad value for --levels: 'it\\'s\\\\' (want e.g. 0,3,40-44)"},
        {{"--screenshot", "x\x7f"}, "bad value for --screenshot: 'x\\x7f' (want FRAME:FILE)"},
        {{"--player", "x\ny"}, "bad value for --player: 'x\\ny' (want bot or human)"},
        {{"--safe-area", "1'"},
         "bad value for --safe-area: '1\\'' (want pixels TOP,RIGHT,BOTTOM,LEFT, e.g. 59,0,34,0)"},
        {{"--bogus\n"}, "unknown option: '--bogus\\n' (see --help)"},
    };
    // Compares the whole message and not a part of it, so a stray raw character anywhere would
    // fail.
    for (const auto& c : cases) EXPECT_EQ(Parse(c.args).error, c.error);
    // OneLine escapes control characters but adds no quotes, so the apostrophe in "it's" stays as
    // it is, unlike in the quoted values above.
    EXPECT_EQ(OneLine("--record: a\nb\x01 it's"), "--record: a\\nb\\x01 it's");
}

}  // namespace
