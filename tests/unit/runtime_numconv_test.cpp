/*
 * Checks the conversions between text and numbers, and the small text helpers next to them, mostly
 * with tables of input and expected result. The parser is tested for three things at once: the
 * kind of number, its value and the place where reading stopped. The simpler readers are then held
 * to their own, narrower rules. On the way back to text, the tests pin where plain digits give way
 * to an exponent, how rounding behaves and that the output stays inside its buffer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "runtime/memmgr.h"
#include "runtime/numconv.h"

namespace {

// One row of the parser table. The test looks at ival only for NUM_INT and at rval only for
// NUM_REAL, so in other rows they are just fillers. The text left unread is checked for each kind.
struct ParseCase {
    const char* text;
    int kind;
    int32_t ival;
    double rval;
    const char* rest;
};

class NumParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(NumParse, KindValueAndRest) {
    const ParseCase& c = GetParam();
    char digits[NUM_DIGITS_SIZE];
    int kind;
    int32_t ival;
    double rval;
    const char* rest = num_parse(c.text, digits, &kind, &ival, &rval);
    EXPECT_EQ(kind, c.kind) << c.text;
    if (c.kind == NUM_INT) {
        EXPECT_EQ(ival, c.ival) << c.text;
    }
    if (c.kind == NUM_REAL) {
        // The tolerance is relative to the expected value, so a row that expects 0.0 has to match
        // exactly.
        EXPECT_NEAR(rval, c.rval, std::fabs(c.rval) * 1e-12) << c.text;
    }
    EXPECT_STREQ(rest, c.rest) << c.text;
}

// Eight digits still give an integer, nine give a real, and leading zeros count: "000000001" is
// real. A letter directly after the number spoils it, while a blank in between makes it the rest.
// An operator after "E+" or "E-" is applied to both numbers: "2E+*3" is 6 and "5E--2" is 3. The
// backslash divides as integers, so "-7E+\2" is -3, and a divisor of 0.5 becomes 0, which gives 0
// just as "1E+/0" does. Binary and octal skip digits outside their base: "&B1021" is read as 101,
// which is 5.
INSTANTIATE_TEST_SUITE_P(
    Table, NumParse,
    ::testing::Values(
        ParseCase{"  42  ", NUM_INT, 42, 0, ""}, ParseCase{"42abc", NUM_NOT_A_NUMBER, 0, 0, "abc"},
        ParseCase{"42 abc", NUM_INT, 42, 0, "abc"}, ParseCase{"12345678", NUM_INT, 12345678, 0, ""},
        ParseCase{"123456789", NUM_REAL, 0, 123456789.0, ""}, ParseCase{"000000001", NUM_REAL, 0, 1.0, ""},
        ParseCase{"-7", NUM_INT, -7, 0, ""}, ParseCase{"-.5", NUM_REAL, 0, -0.5, ""},
        ParseCase{".", NUM_REAL, 0, 0.0, ""}, ParseCase{"+", NUM_NOT_A_NUMBER, 0, 0, "+"},
        ParseCase{"", NUM_NOT_A_NUMBER, 0, 0, ""}, ParseCase{"1.2.3", NUM_TWO_POINTS, 0, 0, ".3"},
        ParseCase{"1e", NUM_BAD_EXPONENT, 0, 0, ""}, ParseCase{"1e*2", NUM_BAD_EXPONENT, 0, 0, "*2"},
        ParseCase{"1E+", NUM_BAD_EXPONENT, 0, 0, ""}, ParseCase{"1E-", NUM_BAD_EXPONENT, 0, 0, ""},
        ParseCase{"1e5", NUM_REAL, 0, 100000.0, ""}, ParseCase{"1E-2", NUM_REAL, 0, 0.01, ""},
        ParseCase{"1e2.5", NUM_REAL, 0, std::pow(10.0, 2.5), ""},
        ParseCase{"1E0.5", NUM_REAL, 0, std::sqrt(10.0), ""},
        ParseCase{"1e2.5.1", NUM_EXP_TWO_POINTS, 0, 0, ".1"}, ParseCase{"2.5e3x", NUM_NOT_A_NUMBER, 0, 0, "x"},
        ParseCase{"&HFF", NUM_INT, 255, 0, ""}, ParseCase{"0xff", NUM_INT, 255, 0, ""},
        ParseCase{"0XFF", NUM_INT, 255, 0, ""}, ParseCase{"&hFFFFFFFF", NUM_INT, -1, 0, ""},
        ParseCase{"&B101", NUM_INT, 5, 0, ""}, ParseCase{"0b101", NUM_INT, 5, 0, ""},
        ParseCase{"&O17", NUM_INT, 15, 0, ""}, ParseCase{"&B1021", NUM_INT, 5, 0, ""},
        ParseCase{"&O19", NUM_INT, 1, 0, ""}, ParseCase{"&Z1", NUM_BAD_RADIX, 0, 0, "Z1"},
        ParseCase{"&", NUM_BAD_RADIX, 0, 0, ""}, ParseCase{"-&H10", NUM_NOT_A_NUMBER, 0, 0, "-&H10"},
        ParseCase{"-0x10", NUM_INT, 16, 0, ""}, ParseCase{"&HFFG", NUM_NOT_A_NUMBER, 0, 0, "G"},
        ParseCase{"2E+*3", NUM_REAL, 0, 6.0, ""}, ParseCase{"8E-/2", NUM_REAL, 0, 4.0, ""},
        ParseCase{"2E+*-3", NUM_REAL, 0, -6.0, ""}, ParseCase{"5E++2", NUM_REAL, 0, 7.0, ""},
        ParseCase{"5E--2", NUM_REAL, 0, 3.0, ""}, ParseCase{"2E+^10", NUM_REAL, 0, 1024.0, ""},
        ParseCase{"1E+/0", NUM_REAL, 0, 0.0, ""}, ParseCase{"-7E+\\2", NUM_INT, -3, 0, ""},
        ParseCase{"7E+\\0.5", NUM_INT, 0, 0, ""}, ParseCase{"3 + 4", NUM_INT, 3, 0, "+ 4"},
        ParseCase{"\t\n12\r", NUM_INT, 12, 0, ""}, ParseCase{"1.5)", NUM_REAL, 0, 1.5, ")"}));

TEST(NumParse, NullTextGivesKindZeroAndNullRest) {
    char digits[NUM_DIGITS_SIZE];
    // The outputs start at 5 so that the checks prove they were written even for null text.
    int kind = 5;
    int32_t ival = 5;
    double rval = 5;
    EXPECT_EQ(num_parse(nullptr, digits, &kind, &ival, &rval), nullptr);
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(ival, 0);
    EXPECT_EQ(rval, 0);
}

TEST(NumParse, CopiesTheNumberIntoTheWorkBuffer) {
    char digits[NUM_DIGITS_SIZE];
    int kind;
    int32_t ival;
    double rval;
    num_parse(" 0xab+1", digits, &kind, &ival, &rval);
    // The work buffer gets the digits without the radix prefix and in upper case. For a decimal
    // number, the sign is left out but the exponent is kept.
    EXPECT_STREQ(digits, "AB");
    num_parse("-1.5E+3,", digits, &kind, &ival, &rval);
    EXPECT_STREQ(digits, "1.5E+3");
}

TEST(NumParse, OverlongNumberStopsAtTheBufferEnd) {
    std::string text(400, '7');
    // The extra 16 bytes are filled with Z, so a write past NUM_DIGITS_SIZE would show. The parser
    // stores one digit less than that size plus the terminator and returns the remaining digits as
    // the rest.
    char digits[NUM_DIGITS_SIZE + 16];
    memset(digits, 'Z', sizeof digits);
    int kind;
    int32_t ival;
    double rval;
    const char* rest = num_parse(text.c_str(), digits, &kind, &ival, &rval);
    EXPECT_EQ(strlen(digits), size_t(NUM_DIGITS_SIZE - 1));
    EXPECT_EQ(digits[NUM_DIGITS_SIZE], 'Z');
    EXPECT_EQ(kind, NUM_REAL);
    EXPECT_EQ(strlen(rest), size_t(400 - (NUM_DIGITS_SIZE - 1)));
}

// Anything left after the number makes the value 0, so "2.5x" does not count as 2.5. The integer
// form cuts toward zero, and 1e20, which does not fit, gives INT32_MIN.
TEST(NumValue, ValRuleNeedsTheWholeText) {
    EXPECT_EQ(num_value(" 12 "), 12.0);
    EXPECT_EQ(num_value("2.5"), 2.5);
    EXPECT_EQ(num_value("2.5x"), 0.0);
    EXPECT_EQ(num_value("2 3"), 0.0);
    EXPECT_EQ(num_value(nullptr), 0.0);
    EXPECT_EQ(num_intvalue("-2.7"), -2);
    EXPECT_EQ(num_intvalue("&H10"), 16);
    EXPECT_EQ(num_intvalue("abc"), 0);
    EXPECT_EQ(num_intvalue("1e20"), INT32_MIN);
}

// Accepts one optional sign and digits with at most one point, where a lone point is enough.
// Blanks, exponents and radix prefixes are refused, although num_parse reads them.
TEST(NumIsNumeric, SimpleNumericText) {
    struct {
        const char* text;
        int expected;
    } cases[] = {{"12", 1}, {"-1.5", 1}, {"+3", 1}, {".", 1}, {"1.", 1}, {"1e5", 0}, {" 1", 0},
                 {"1 ", 0}, {"1.2.3", 0}, {"", 0}, {"-", 0}, {"--1", 0}, {"&H1", 0}};
    for (const auto& c : cases) EXPECT_EQ(num_is_numeric(c.text), c.expected) << '"' << c.text << '"';
}

// A blank ends the number and keeps its value, but another foreign byte makes the result 0. That
// includes the e of an exponent.
TEST(StrAtof, StopsAtTheFirstOtherByte) {
    EXPECT_EQ(str_atof("12.5"), 12.5);
    EXPECT_EQ(str_atof("-3"), -3.0);
    EXPECT_EQ(str_atof("7 rest"), 7.0);
    EXPECT_EQ(str_atof("7x"), 0.0);
    EXPECT_EQ(str_atof("1e5"), 0.0);
    EXPECT_EQ(str_atoi(nullptr), 0);
    EXPECT_EQ(str_atoi("-42"), -42);
}

// Foreign digits are left out rather than ending the number: "789" in base 8 uses only the 7. Nine
// hex digits overflow, and the low 32 bits of 1FFFFFFFF are all ones, which is -1.
TEST(RadixValue, SkipsForeignDigitsAndWraps) {
    EXPECT_EQ(num_radix_value("1021", 2), 5);
    EXPECT_EQ(num_radix_value("ff", 16), 255);
    EXPECT_EQ(num_radix_value("1FFFFFFFF", 16), -1);
    EXPECT_EQ(num_radix_value("789", 8), 7);
}

struct FormatCase {
    double x;
    const char* text;
};

// Values from 1e-8 to 1e9 are written plainly with at most nine decimals; beyond that an exponent
// is used. At the far ends, 1e308 becomes INF and 1e-308 becomes 0, while 1e300 is still written
// out.
TEST(RealFormat, GeneralForm) {
    const FormatCase cases[] = {
        {0.5, "0.5"}, {3.0, "3"}, {1.0 / 3, "0.333333333"}, {2.0 / 3, "0.666666667"}, {1e9, "1000000000"},
        {1234567890, "1.23456789E+9"}, {1e10, "1E+10"}, {1.5e-9, "1.5E-9"}, {0.00000001, "0.00000001"},
        {-2.5, "-2.5"}, {9.9999999999e15, "10E+15"}, {100, "100"}, {0.1, "0.1"}, {123456.789, "123456.789"},
        {1e-9, "1E-9"}, {1e308, "INF"}, {-1e308, "-INF"}, {-0.0, "0"}, {0.0, "0"}, {1e-308, "0"},
        {-1e-308, "-0"}, {NAN, "NAN"}, {-1e300, "-1E+300"}, {2.2250738585072014e-307, "2.225073859E-307"},
        {1e-12, "1E-12"}, {1e-20, "1E-20"}, {-1e-12, "-1E-12"}, {1e23, "1E+23"}};
    char buffer[REAL_TEXT_SIZE];
    for (const auto& c : cases) {
        real_to_text(c.x, buffer);
        EXPECT_STREQ(buffer, c.text) << c.x;
    }
}

// The exponent is written even when it is zero. If rounding lifts the mantissa to ten, the
// exponent goes up by one: 9.9999999999 becomes 1E+1, not 10E+0.
TEST(RealFormat, ExponentForm) {
    const FormatCase cases[] = {{1234.5, "1.2345E+3"}, {5, "5E+0"},     {0.05, "5E-2"},
                                {1, "1E+0"},           {0, "0E+0"},     {9.9999999999, "1E+1"},
                                {-0.00125, "-1.25E-3"}, {1e-12, "1E-12"}, {1e-20, "1E-20"},
                                {1e-100, "1E-100"},     {1e23, "1E+23"},  {9.99999999999e-5, "1E-4"}};
    char buffer[REAL_TEXT_SIZE];
    for (const auto& c : cases) {
        real_to_text_exp(c.x, buffer);
        EXPECT_STREQ(buffer, c.text) << c.x;
    }
}

TEST(RealFormat, LongestTextFitsTheBuffer) {
    char buffer[REAL_TEXT_SIZE + 8];
    memset(buffer, 'Z', sizeof buffer);
    real_format(-1.23456789012345e-300, buffer, 1e-8, 1e9);
    EXPECT_LT(strlen(buffer), size_t(REAL_TEXT_SIZE));
    EXPECT_STREQ(buffer, "-1.23456789E-300");
    // Much wider limits than in the call above; here only the length counts.
    real_format(-1234567890.123456789, buffer, 1e-300, 1e300);
    EXPECT_LT(strlen(buffer), size_t(REAL_TEXT_SIZE));
}

TEST(NumRound, HalfAwayFromZero) {
    EXPECT_EQ(num_round(2.5, 0), 3.0);
    EXPECT_EQ(num_round(-2.5, 0), -3.0);
    EXPECT_DOUBLE_EQ(num_round(3.14159, 2), 3.14);
    EXPECT_DOUBLE_EQ(num_round(-3.145, 2), -3.15);
    EXPECT_EQ(num_round(7, 0), 7.0);
    EXPECT_EQ(num_fint(-2.7), -2.0);
    // The fraction comes back without the sign of its argument.
    EXPECT_DOUBLE_EQ(num_frac(-2.75), 0.75);
}

TEST(L2s, WritesDecimal) {
    char buffer[16];
    EXPECT_STREQ(l2s(INT32_MIN, buffer), "-2147483648");
    EXPECT_STREQ(l2s(0, buffer), "0");
}

TEST(L2sDeathTest, NullBufferIsFatal) {
    EXPECT_EXIT(l2s(1, nullptr), ::testing::ExitedWithCode(1), "PANIC: l2s\\(\\.\\.,null\\)");
}

TEST(StrHelpers, ClassesAndCase) {
    EXPECT_TRUE(str_is_space(' '));
    EXPECT_TRUE(str_is_space(13));
    EXPECT_FALSE(str_is_space(0));
    EXPECT_TRUE(str_is_letter(200));
    EXPECT_FALSE(str_is_letter('_'));
    // Empty text passes because it has no byte that is not a digit; null does not.
    EXPECT_EQ(str_is_digits(""), 1);
    EXPECT_EQ(str_is_digits("123"), 1);
    EXPECT_EQ(str_is_digits("12a"), 0);
    EXPECT_EQ(str_is_digits(nullptr), 0);
    // Only ASCII letters change, so the byte E4 stays. The Z after it also ends the hex escape.
    char text[] = "abc\xe4Z9";
    EXPECT_STREQ(str_upper(text), "ABC\xe4Z9");
}

// str_trim works in place and needs a writable array. str_trim_copy returns a block that the
// caller must release with TMP_FREE.
TEST(StrHelpers, Trim) {
    char text[] = " \t a b \r\n";
    EXPECT_STREQ(str_trim(text), "a b");
    char* copy = str_trim_copy("\v x \f");
    EXPECT_STREQ(copy, "x");
    TMP_FREE(copy);
    char blank[] = "   ";
    EXPECT_STREQ(str_trim(blank), "");
}

// The last argument gives the opening and the closing character of a pair. Equal ones act as
// quotes, different ones nest: in "(a,(b,c)),d" the commas at 2 and 5 are inside, and the one at 9
// is the first outside. An empty search text finds nothing.
TEST(StrHelpers, FindOutsidePairs) {
    const char* text = "a\"b,c\",d";
    EXPECT_EQ(str_find_outside_pairs(text, ",", "\"\""), text + 6);
    const char* nested = "(a,(b,c)),d";
    EXPECT_EQ(str_find_outside_pairs(nested, ",", "()"), nested + 9);
    EXPECT_EQ(str_find_outside_pairs("\"a,b\"", ",", "\"\""), nullptr);
    const char* multi = "x::y";
    EXPECT_EQ(str_find_outside_pairs(multi, "::", "\"\""), multi + 1);
    EXPECT_EQ(str_find_outside_pairs("abc", "", "\"\""), nullptr);
}

TEST(StrHelpers, PathParts) {
    char dest[128];
    str_basename(dest, "/a/b/c.txt");
    EXPECT_STREQ(dest, "c.txt");
    str_basename(dest, "plain");
    EXPECT_STREQ(dest, "plain");
    // Only the last extension is replaced, so "book.v1" keeps its point, and the suffix goes
    // before the new extension. With no new extension the old one stays and the suffix follows it,
    // as in "book.txt_s".
    str_build_path(dest, "/x/book.v1.txt", "out/", "p_", ".pdc", "_s");
    EXPECT_STREQ(dest, "out/p_book.v1_s.pdc");
    str_build_path(dest, "/x/book.txt", nullptr, nullptr, nullptr, "_s");
    EXPECT_STREQ(dest, "book.txt_s");
}

}  // namespace
