// Number formatting: the composite-format forms and the shared builder.
#include <gtest/gtest.h>

#include "foundation/text/composite_format.h"
#include "foundation/text/sb.h"

namespace {

// Optional # digits vanish when zero, and a value that rounds to zero loses its minus sign. As a
// double 1.005 lies just below 1.005, so two decimals give 1.00, printed as "1". 12.25 is an exact
// tie and goes to the even digit, 12.2.
TEST(CompositeFormatTest, FormsOfThePlaceholder) {
    const struct {
        const char* pattern;
        double value;
        const char* text;
    } cases[] = {
        {"{0}", 123, "123"},
        {"{0}", 1.5, "1.5"},
        {"+{0}", 7, "+7"},
        {"{0:0.##}", 1.005, "1"},
        {"{0:0.##}", 12.3, "12.3"},
        {"{0:0.#}", 0.04, "0"},
        {"{0:0.#}", -0.04, "0"},
        {"{0:0.00}", 2, "2.00"},
        {"{0:#.##}", 0.5, ".5"},
        {"{0:00}", 7, "07"},
        {"{{0}} is {0}", 3, "{0} is 3"},
        {"{1} {0}", 3, "{1} 3"},
        {"{0:0.#}K", 12.25, "12.2K"},
        {"{0} LVL", 12, "12 LVL"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utils::FormatComposite(c.pattern, c.value), c.text) << c.pattern;
    // The shortest form keeps the precision of the value given.
    EXPECT_EQ(Utils::FormatComposite("{0}", 0.1f), "0.1");
    // Widening first loses the fact that the value was a float, so the digits must now identify
    // the double.
    EXPECT_EQ(Utils::FormatComposite("{0}", static_cast<double>(0.1f)), "0.10000000149011612");
}

TEST(SBTest, BuildsOneTextAtATime) {
    SB::AppendNew("left over");
    SB::AppendNew("a");
    SB::Append("b");
    EXPECT_EQ(SB::ToStringClear(), "ab");
    EXPECT_EQ(SB::ToStringClear(), "");
}

}  // namespace
