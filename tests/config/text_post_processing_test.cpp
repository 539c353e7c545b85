// Short number texts from the UI settings' patterns, and escape handling.
#include "config/text_post_processing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale>

#include "config/settings.h"
#include "foundation/text/composite_format.h"

namespace {

// Compares whole output strings for number shortening and escape handling. The size bands run from
// a table of values and texts with the UI settings cleared. Two other tests replace process-wide
// state, the UI settings or the global locale, and put it back before they end, because it would
// otherwise reach later tests.
struct Shown {
    float value;
    const char* text;
};

TEST(TextPostProcessingTest, EachSizeBandUsesItsPattern) {
    RuntimeSettings::Settings::UI = nullptr;  // a new asset's patterns
    // The band is chosen before rounding: 999.999 is below 1000, so it shows as 1000 and not 1K,
    // while 9999.9 becomes 10K. Hundreds of thousands and of millions drop their fraction, so
    // 199999 gives 199K.
    const Shown cases[] = {
        {999, "999"},
        {1234, "1.23K"},
        {12345, "12.3K"},
        {123456, "123K"},
        {1234567, "1.23M"},
        {12345678, "12.3M"},
        {123456789.0f, "123M"},
        {999.999f, "1000"},
        {9999.9f, "10K"},
        {199999, "199K"},
        {199990000.0f, "199M"},
        {-5000, "-5000"},
        {0, "0"},
        {0.5f, "0.5"},
        {1000, "1K"},
        {100000, "100K"},
        {2.345f, "2.35"},
        {NAN, "NaN"},
    };
    for (const Shown& c : cases) EXPECT_EQ(TextPostProcessing::ClampNumerics(c.value), c.text) << c.value;
    EXPECT_EQ(TextPostProcessing::ClampNumerics(1234), "1.23K");
}

TEST(TextPostProcessingTest, PatternsComeFromThePublishedUISettings) {
    auto ui = std::make_shared<RuntimeSettings::UISettings>();
    ui->ThousandsPattern = "{0:0.#} thousand";
    RuntimeSettings::Settings::UI = ui;
    EXPECT_EQ(TextPostProcessing::ClampNumerics(1250), "1.2 thousand");
    RuntimeSettings::Settings::UI = nullptr;
}

TEST(TextPostProcessingTest, DecimalPointWhateverTheLocale) {
    struct CommaDecimals : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
    };
    // The locale owns the facet made with new, so nothing here deletes it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
    EXPECT_EQ(TextPostProcessing::ClampNumerics(1234), "1.23K");
    EXPECT_EQ(Utils::FormatComposite("{0}", 1.5), "1.5");
    std::locale::global(previous);
}

TEST(TextPostProcessingTest, EscapedLineBreaks) {
    EXPECT_EQ(TextPostProcessing::ProcessEscapeCharacters("one\\ntwo\\n"), "one\ntwo\n");
    EXPECT_EQ(TextPostProcessing::ProcessEscapeCharacters("plain text \\ here"), "plain text \\ here");
    EXPECT_EQ(TextPostProcessing::ProcessEscapeCharacters("ends with \\"), "ends with \\");
}

}  // namespace
