// UTF-8 checking of outside text: where the first byte that is no UTF-8 sits.
#include "foundation/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Test, FindsTheFirstByteOfAnIllFormedSequence) {
    constexpr size_t none = std::string_view::npos;
    const struct {
        std::string bytes;
        size_t bad;
    } cases[] = {
        {"", none},
        {"plain {\"a\":1}", none},
        {"\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf", none},  // é, €, a four-byte sign
        {"ab\xff", 2},
        {"a\xc3", 1},             // cut at the end
        {"a\xc3(", 1},            // not a continuation byte
        {"\xc0\xaf", 0},          // overlong '/'
        {"x\xe0\x80\xaf", 1},     // overlong, three bytes
        {"\xed\xa0\x80", 0},      // a surrogate
        {"\xf4\x90\x80\x80", 0},  // beyond U+10FFFF
        {"ok\x80", 2},            // a lone continuation byte
        {std::string("a\0b", 3), none},
    };
    for (const auto& c : cases) EXPECT_EQ(utf8::FirstInvalidByte(c.bytes), c.bad) << c.bytes;
}

}  // namespace
