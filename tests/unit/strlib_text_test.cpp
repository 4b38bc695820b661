/*
 * Pins down the edge cases of the text helpers by comparing their results with literal strings and
 * numbers. Short cases are written out one by one, while longer sets sit in tables whose loops
 * print the failing input. Several conventions recur across the tests: searches return one-based
 * positions with 0 for no match, counts beyond the text are clipped, and bytes above 127 pass
 * through unchanged.
 */
#include "library/text_ops.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextOps, TrimAndSqueeze)
{
    EXPECT_EQ(text_trim(" \t x \n"), "x");
    EXPECT_EQ(text_ltrim("  a b "), "a b ");
    EXPECT_EQ(text_rtrim("  a b \r\v\f"), "  a b");
    EXPECT_EQ(text_rtrim(" \t "), "");
    // A run of whitespace shrinks to one blank and vanishes at both ends. That blank also goes
    // when both neighbours are symbols, so "( )" gives "()", but stays when either side is a
    // letter, a digit or a high byte, as in "a +".
    struct {
        const char* in;
        const char* out;
    } squeeze[] = {
        {" Hi  there ", "Hi there"}, {"a ,  b", "a , b"}, {"( ( x", "(( x"},
        {"", ""}, {"   ", ""}, {"x\t\n y", "x y"}, {"( )", "()"}, {"a\xe9  \xe9", "a\xe9 \xe9"},
        {"1 +  2", "1 + 2"}, {"+  -", "+-"}, {"a +", "a +"},
    };
    for (const auto& c : squeeze)
        EXPECT_EQ(text_squeeze(c.in), c.out) << '"' << c.in << '"';
}

TEST(TextOps, CaseMappingIsAsciiOnly)
{
    // The bytes { and @ sit just outside the ranges a-z and A-Z, so an off-by-one range check
    // would alter them; [ and ` do the same job below.
    EXPECT_EQ(text_ucase("abz\xe4{@"), "ABZ\xe4{@");
    EXPECT_EQ(text_lcase("ABZ\xc4[`"), "abz\xc4[`");
}

TEST(TextOps, LeftRightChopWithNegativeCounts)
{
    EXPECT_EQ(text_left("abc", 0), "");
    EXPECT_EQ(text_left("abc", 9), "abc");
    EXPECT_EQ(text_left("abc", -1), "");
    EXPECT_EQ(text_right("abc", 2), "bc");
    EXPECT_EQ(text_right("abc", 0), "");
    EXPECT_EQ(text_right("abc", -5), "");
    EXPECT_EQ(text_right("abc", 99), "abc");
    EXPECT_EQ(text_chop("abc"), "ab");
    EXPECT_EQ(text_chop(""), "");
    EXPECT_EQ(text_repeat("ab", 3), "ababab");
    EXPECT_EQ(text_repeat("ab", -3), "");
}

TEST(TextOps, SeparatorSearches)
{
    // A missing separator yields four empty strings. An empty one matches at the start for the
    // first two functions and at the end for the last two. For "aaa" and "aa" the scan from the
    // left finds only the match at the start, so both rightof and rightoflast give "a".
    struct {
        const char* s;
        const char* sep;
        const char* leftof;
        const char* rightof;
        const char* leftoflast;
        const char* rightoflast;
    } cases[] = {
        {"a/b/c", "/", "a", "b/c", "a/b", "c"},
        {"abc", "x", "", "", "", ""},
        {"abc", "", "", "abc", "abc", ""},
        {"aaa", "aa", "", "a", "", "a"},  // occurrences do not overlap
        {"x==y==z", "==", "x", "y==z", "x==y", "z"},
        {"", "", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(text_leftof(c.s, c.sep), c.leftof) << c.s << " / " << c.sep;
        EXPECT_EQ(text_rightof(c.s, c.sep), c.rightof) << c.s << " / " << c.sep;
        EXPECT_EQ(text_leftoflast(c.s, c.sep), c.leftoflast) << c.s << " / " << c.sep;
        EXPECT_EQ(text_rightoflast(c.s, c.sep), c.rightoflast) << c.s << " / " << c.sep;
    }
}

TEST(TextOps, MidAndReplace)
{
    // The start is one-based and a length of -1 means the rest of the text; -2 has no such meaning
    // and gives an empty result.
    EXPECT_EQ(text_mid("abc", 3, -1), "c");
    EXPECT_EQ(text_mid("abcdef", 2, 0), "");
    EXPECT_EQ(text_mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(text_mid("abcdef", 2, 99), "bcdef");
    EXPECT_EQ(text_mid("abcdef", 2, -2), "");
    // Here the number is how many bytes to keep in front, and the last argument how many to drop
    // after them: "ab", then "cde", then "cdef". A drop count past the end is clipped, while -1
    // empties the whole result.
    EXPECT_EQ(text_replace("abcdef", 2, "cde", 0), "abcdecdef");
    EXPECT_EQ(text_replace("abcdef", 1, "BCD", 3), "aBCDef");
    EXPECT_EQ(text_replace("abcdef", 2, "", 6), "ab");
    EXPECT_EQ(text_replace("abcdef", 6, "X", 1), "abcdefX");
    EXPECT_EQ(text_replace("abcdef", 0, "X", 2147483647), "X");
    EXPECT_EQ(text_replace("abcdef", 1, "X", -1), "");
}

TEST(TextOps, InstrAndRinstr)
{
    // The last argument is the number of leading bytes to skip, yet the result still counts from
    // the start of the text. Skipping 2 passes over the "bc" at position 2 and finds the one at 5.
    EXPECT_EQ(text_instr("abcabc", "bc", 0), 2);
    EXPECT_EQ(text_rinstr("abcabc", "bc", 0), 5);
    EXPECT_EQ(text_instr("abcabc", "bc", 2), 5);
    EXPECT_EQ(text_rinstr("abcabc", "ab", 1), 4);
    EXPECT_EQ(text_rinstr("abcabc", "ab", 4), 0);
    EXPECT_EQ(text_instr("abcabc", "", 3), 4);
    EXPECT_EQ(text_rinstr("abcabc", "", 3), 6);
    EXPECT_EQ(text_instr("abc", "abcd", 0), 0);
    EXPECT_EQ(text_rinstr("aaaa", "aa", 0), 3);  // matches may overlap
    // The last place where 50000 bytes fit into 100000 is offset 50000, hence position 50001. Long
    // runs of one byte make a search that compares every start in full very slow.
    std::string big(100000, 'a');
    EXPECT_EQ(text_rinstr(big, std::string(50000, 'a'), 0), 50001);
}

TEST(TextOps, Translate)
{
    EXPECT_EQ(text_translate("Hello world", "o", "O"), "HellO wOrld");
    EXPECT_EQ(text_translate("aaa", "a", ""), "");
    // The second argument is matched as a whole string, left to right without overlap: the first
    // two bytes become "b" and the third stays.
    EXPECT_EQ(text_translate("aaa", "aa", "b"), "ba");
    EXPECT_EQ(text_translate("abc", "", "x"), "abc");
    EXPECT_EQ(text_translate("a.b.c", ".", "::"), "a::b::c");
    EXPECT_EQ(text_count("aaaaa", "aa"), 2);
    EXPECT_EQ(text_count("abc", "x"), 0);
}

TEST(TextOps, EncloseAndDisclose)
{
    EXPECT_EQ(text_enclose("abc", "()"), "(abc)");
    EXPECT_EQ(text_enclose("abc", "\"\""), "\"abc\"");
    EXPECT_EQ(text_enclose("abc", "|"), "|abc|");
    EXPECT_EQ(text_enclose("abc", ""), "");
    // With null pairs the first byte after leading blanks chooses the pair. Nested pairs are
    // counted, and closers inside quotes are skipped. If the pair never closes, the result runs to
    // the end of the text, as for "((a)"; in "x'y the open single quote hides the final double
    // quote.
    struct {
        const char* s;
        const char* pairs;
        const char* ignore;
        const char* out;
    } cases[] = {
        {"(a(b)c)", nullptr, nullptr, "a(b)c"},
        {"((a)", nullptr, nullptr, "(a)"},
        {"\"x'y'z\"", nullptr, nullptr, "x'y'z"},
        {"\"x'y\"", nullptr, nullptr, "x'y\""},
        {"  [1, [2], 3] rest", nullptr, nullptr, "1, [2], 3"},
        {"(a \")\" b) c", nullptr, nullptr, "a \")\" b"},
        {"f(x) = {y}", "{}", nullptr, "y"},
        {"no pairs here", "()", nullptr, ""},
        {"'(' (in)", "()", "''", "in"},
        {"x <a<b>> y", nullptr, nullptr, ""},  // the first byte x chooses double quotes
        {"<a<b>> y", nullptr, nullptr, "a<b>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text_disclose(c.s, c.pairs, c.ignore), c.out) << c.s;
}

TEST(TextOps, NumberAndConsoleCodes)
{
    EXPECT_EQ(text_hex(255), "FF");
    // Negative numbers show their 32-bit pattern. Hex and octal carry no leading zeros, whereas
    // binary is padded to 32 digits.
    EXPECT_EQ(text_hex(-1), "FFFFFFFF");
    EXPECT_EQ(text_octal(8), "10");
    EXPECT_EQ(text_octal(-1), "37777777777");
    EXPECT_EQ(text_binary(5), std::string(29, '0') + "101");
    EXPECT_EQ(text_binary(-2147483647 - 1), "1" + std::string(31, '0'));
    EXPECT_EQ(text_column(10), "\x1b[10G");
    // Small numbers map to console codes, 2 to 4 and 3 to 7 for example, and a negative number
    // gives that code plus 20, so -3 becomes 27. Of the larger ones, 80, 89 and 93 pass straight
    // through, while 5, 79 and 100 yield nothing.
    struct {
        int n;
        const char* code;
    } cat[] = {{0, "\x1b[0m"}, {1, "\x1b[1m"}, {-1, "\x1b[21m"}, {2, "\x1b[4m"}, {-2, "\x1b[24m"},
               {3, "\x1b[7m"}, {-3, "\x1b[27m"}, {80, "\x1b[80m"}, {89, "\x1b[89m"}, {93, "\x1b[93m"},
               {5, ""}, {79, ""}, {100, ""}};
    for (const auto& c : cat)
        EXPECT_EQ(text_attribute(c.n), c.code) << c.n;
}

} // namespace

namespace {

// Copies the pieces into owned strings so that a whole result can be compared with a Pieces list.
std::vector<std::string> split(const char* s, const char* delims, const char* quotes = "")
{
    std::vector<std::string> out;
    for (std::string_view piece : text_split(s, delims, quotes))
        out.emplace_back(piece);
    return out;
}

using Pieces = std::vector<std::string>;

TEST(TextOps, Split)
{
    // Each byte of delims separates on its own. A leading or doubled delimiter produces an empty
    // piece, but a trailing one does not, and empty text gives no pieces at all. Quote bytes stay
    // in their piece.
    EXPECT_EQ(split("/etc/temp/filename.ext", "/."), (Pieces{"", "etc", "temp", "filename", "ext"}));
    EXPECT_EQ(split("a,,b", ","), (Pieces{"a", "", "b"}));
    EXPECT_EQ(split("a,b,", ","), (Pieces{"a", "b"}));
    EXPECT_EQ(split("", ","), Pieces{});
    EXPECT_EQ(split("a,\"b,c\",d", ",", "\"\""), (Pieces{"a", "\"b,c\"", "d"}));
    EXPECT_EQ(split("a (b c) d", " ", "()"), (Pieces{"a", "(b c)", "d"}));
    EXPECT_EQ(split("a )b c", " ", "()"), (Pieces{"a", ")b", "c"}));  // a closing byte opens nothing
    EXPECT_EQ(split("x 'y z", " ", "''"), (Pieces{"x", "'y z"}));     // an open quote runs to the end
}

} // namespace
