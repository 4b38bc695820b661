#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "library/format_picture.h"

namespace {

std::string number(const char* picture, double x) {
    char buffer[FMT_NUMBER_BUFFER];
    EXPECT_TRUE(fmt_number(buffer, sizeof buffer, picture, x)) << picture;
    return buffer;
}

std::string text(const char* picture, const char* s, int size = FMT_TEXT_BUFFER) {
    char buffer[FMT_TEXT_BUFFER];
    fmt_string(buffer, size, picture, s);
    return buffer;
}

struct NumberCase {
    const char* picture;
    double value;
    const char* expected;
};

TEST(FormatNumber, DigitsZerosAndFraction) {
    const NumberCase cases[] = {
        {"###.##", 3.14159, "  3.14"},
        {"#.##", 0.5, "0.5"},
        {"0.00", 0.5, "0.50"},
        {"000", 7, "007"},
        {"###", 0, "  0"},
        {"##.##", -1.5, "-1.5"},      // the sign takes a digit position
        {"###.#", 2.25, "  2.3"},     // half away from zero
        {"###.#", -2.25, " -2.3"},
        {"#.###", 1.0 / 3, "0.333"},
        {"#", 9.5, "*"},              // rounds up to 10, which no longer fits
    };
    for (const auto& c : cases) EXPECT_EQ(number(c.picture, c.value), c.expected) << c.picture << " " << c.value;
}

TEST(FormatNumber, OverflowGivesStars) {
    const NumberCase cases[] = {
        {"##", 123, "**"},
        {"##.##", 123.4, "**.**"},
        {"###", 1e12, "***"},          // outside the plain range of the text conversion
        {"#,###", 123456, "*,***"},
        {"+##", 1234, "+**"},          // a star fill keeps its sign field as it stands
    };
    for (const auto& c : cases) EXPECT_EQ(number(c.picture, c.value), c.expected) << c.picture << " " << c.value;
}

TEST(FormatNumber, InfinityAndNanArePlacedAsTheirText) {
    const double inf = HUGE_VAL;
    const NumberCase cases[] = {
        {"####", inf, " INF"},
        {"####", -inf, "-INF"},
        {"+###", -inf, "-INF"},         // the sign field shows it, the value text has none
        {"##", inf, "**"},              // "INF" needs three positions
        {"###", 1e308, "INF"},          // the text conversion writes 1e308 and above as INF
        {"#####.##", 1e307, "*****.**"},  // a finite value stays finite when it is rounded
        {"#####.##", NAN, "  NAN."},
        {"^^^^^^^^", inf, "********"},  // no mantissa and exponent to show
        {"^^^^^^^^", -1e308, "********"},
        {"^^^^^^^^", NAN, "********"},
    };
    for (const auto& c : cases) EXPECT_EQ(number(c.picture, c.value), c.expected) << c.picture << " " << c.value;
}

TEST(FormatNumber, GroupSeparators) {
    const NumberCase cases[] = {
        {"###,###", 1234, "  1,234"},
        {"###,###", -234, "   -234"},
        {"###,###", -1234, " -1,234"},
        {"###,###", 12, "     12"},
        {"#,###,###.##", 1234567.891, "1,234,567.89"},
        {"###,##0", 0, "      0"},
    };
    for (const auto& c : cases) EXPECT_EQ(number(c.picture, c.value), c.expected) << c.picture << " " << c.value;
}

TEST(FormatNumber, SignFields) {
    const NumberCase cases[] = {
        {"+###", 5, "+  5"},
        {"+###", -5, "-  5"},
        {"-###", 5, "   5"},
        {"-###", -5, "-  5"},
        {"###-", -5, "  5-"},
        {"###-", 5, "  5 "},
        {"+#.##", -0.5, "-0.5"},
        {"##.##+", 1.25, " 1.25+"},
        {"##.##+", -1.25, " 1.25-"},
    };
    for (const auto& c : cases) EXPECT_EQ(number(c.picture, c.value), c.expected) << c.picture << " " << c.value;
}

TEST(FormatNumber, ExponentForm) {
    const NumberCase cases[] = {
        {"^^^^", 1234.5, "1E+3"},
        {"^^^^^^", 1234.5, "1.2E+3"},
        {"^^^", 5, "***"},
        {"^^^^^^^^^^^^", 1234.5, "   1.2345E+3"},
        {"^^^^^^^", 0.00012345, "1.23E-4"},
        {"^^^^^^", -1234.5, "-1.E+3"},      // without a sign field the "-" takes a position
        {"^^^^", 0, "0E+0"},
        {"^.^^^^", 1234.5, "1.2E+3"},       // a "." is one more position
        {"^.^", 5, "***"},
        {"-^^^^^^", -1234.5, "-1.2E+3"},
        {"-^^^^^^^", 0.00012345, " 1.23E-4"},  // the exponent keeps its own sign
        {"+^^^^^^^", -0.00012345, "-1.23E-4"},
        {"+^^^^^^", 1234.5, "+1.2E+3"},
    };
    for (const auto& c : cases) EXPECT_EQ(number(c.picture, c.value), c.expected) << c.picture << " " << c.value;
}

TEST(FormatNumber, LiteralCharactersAreCopied) {
    EXPECT_EQ(number("$###.##", 12.5), "$ 12.5");
    EXPECT_EQ(number("(###)", 42), "( 42)");
    EXPECT_EQ(number("##%", 50), "50%");
}

TEST(FormatNumber, PictureEdgeCases) {
    const NumberCase cases[] = {
        {"", 5, ""},              // no digit position: the (empty) star fill
        {".##", 0.25, ".**"},     // the integer text "0" needs a position before the point
        {"#.##", 0.999, "1."},    // rounded up, no fraction digits left to show
        {"+#.##", 0, "+0."},
        {"0,000", 5, "0 005"},    // a separator left of the used-up value is a space
        {"#.#.#", 1.25, "1.2.5"}, // a second point is literal text in the fraction
    };
    for (const auto& c : cases) EXPECT_EQ(number(c.picture, c.value), c.expected) << c.picture << " " << c.value;
}

TEST(FormatNumber, RefusesPicturesBeyondTheWorkBuffer) {
    std::string longest(FMT_PICTURE_MAX, '#');
    char buffer[FMT_NUMBER_BUFFER];
    ASSERT_TRUE(fmt_number(buffer, sizeof buffer, longest.c_str(), 7));
    EXPECT_EQ(std::string(buffer), std::string(FMT_PICTURE_MAX - 1, ' ') + "7");
    std::string too_long(FMT_PICTURE_MAX + 1, '#');
    EXPECT_FALSE(fmt_number(buffer, sizeof buffer, too_long.c_str(), 7));
}

TEST(FormatString, Pictures) {
    EXPECT_EQ(text("&", "hello"), "hello");
    EXPECT_EQ(text("!", "hello"), "h");
    EXPECT_EQ(text("!", ""), "");
    EXPECT_EQ(text("\\  \\", "hello"), "hell");
    EXPECT_EQ(text("[\\ \\]", "ab"), "[ab ]");
    EXPECT_EQ(text("\\\\", "xyz"), "xy");
    EXPECT_EQ(text("<\\-\\>", "abc"), "<a-b>");  // only spaces and backslashes take characters
    EXPECT_EQ(text("\\ _\\ \\", "abc"), "ab_c  ");  // "_" keeps a backslash from closing, not from taking
}

TEST(FormatString, WithoutAFieldTheLiteralIsCopied) {
    EXPECT_EQ(text("abc", "xyz"), "abc");
    EXPECT_EQ(text("a\\b", "xyz"), "a\\b");       // a single backslash opens no field
    EXPECT_EQ(text("_\\  \\", "xyz"), "_\\  \\"); // an escaped backslash does not open one
}

TEST(FormatString, OutputIsCutToTheBuffer) {
    EXPECT_EQ(text("&", "abcdef", 4), "abc");
    EXPECT_EQ(text("\\    \\", "abcdef", 3), "ab");
    EXPECT_EQ(text("&", "abc", 1), "");
}

}  // namespace
