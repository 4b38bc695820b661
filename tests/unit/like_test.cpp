/*
 * Tests the pattern matcher in three ways: a table of patterns with their exact result codes, a
 * comparison with a second matcher on generated input, and long texts that a careless search could
 * not finish. The second matcher is split into reference_match, which walks pattern and text
 * together, reference_set for one bracket set and reference_star for all that follows a star. The
 * star function calls reference_match again at each position that may fit, so it is simple but
 * slow and is used only on short input.
 */
#include "library/like.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

namespace {

struct LikeCase {
    const char* pattern;
    const char* text;
    int expected;
};

// The codes tell why a match failed, and the star search reports LM_SHORT whatever stopped it:
// "*b" on "abc" finds the "b", has "c" left over, and runs out of text. Ranges may be reversed:
// "[x-\]]" covers the codes from 0x5D to 0x78, which includes "a" (0x61) but not the backslash
// (0x5C).
const LikeCase like_cases[] = {
    {"*[oO]", "Hello", LM_MATCH},
    {"He??o", "Hello", LM_MATCH},
    {"hello", "Hello", LM_LITERAL},
    {"[Hh]*", "Hello", LM_MATCH},
    {"*", "", LM_MATCH},
    {"?", "", LM_SHORT},
    {"", "x", LM_LONG},
    {"", "", LM_MATCH},
    {"a*", "abc", LM_MATCH},
    {"*c", "abc", LM_MATCH},
    {"*b", "abc", LM_SHORT},
    {"a?c", "ac", LM_SHORT},
    {"ab", "abc", LM_LONG},
    {"[a-c]x", "bx", LM_MATCH},
    {"[c-a]x", "bx", LM_MATCH},
    {"[!a-c]x", "bx", LM_SET},
    {"[^a-c]x", "dx", LM_MATCH},
    {"[a-c]x", "dx", LM_SET},
    {"[]a]", "a", LM_BADPATTERN},
    {"[!]", "a", LM_BADPATTERN},
    {"[a", "a", LM_BADPATTERN},
    {"[a-]", "a", LM_BADPATTERN},
    {"[a-", "a", LM_BADPATTERN},
    {"\\*", "*", LM_MATCH},
    {"\\*", "a", LM_LITERAL},
    {"a\\", "ab", LM_BADPATTERN},
    {"*\\", "ab", LM_BADPATTERN},
    {"[\\]]", "]", LM_MATCH},
    {"[a\\-z]", "-", LM_MATCH},
    {"[a\\-z]", "b", LM_SET},
    {"[x-\\]]", "a", LM_MATCH},
    {"[x-\\]]", "\\", LM_SET},
    {"*?", "", LM_SHORT},
    {"*??", "a", LM_SHORT},
    {"*?c", "abc", LM_MATCH},
    {"a**", "a", LM_SHORT},  // only a lone "*" matches the end of the text
    {"*a*b*c", "xaybzc", LM_MATCH},
    {"*[bc]", "abc", LM_MATCH},
    {"*a[ax-]zq", "aaz", LM_BADPATTERN},  // the malformed set is met only from the second "a"
    {"*.bas", "prog.bas", LM_MATCH},
    {"*.bas", "prog.basx", LM_SHORT},
    {"\xe4*", "\xe4x", LM_MATCH},
    {"[\x80-\xff]", "\xe4", LM_MATCH},
};

TEST(LikeMatch, PatternTable)
{
    for (const LikeCase& c : like_cases)
        EXPECT_EQ(like_match(c.pattern, c.text), c.expected) << "pattern \"" << c.pattern << "\" text \"" << c.text << "\"";
}

TEST(LikeMatch, WildcardFilter)
{
    // A missing or empty filter accepts every name, and a malformed one accepts none, since only 1
    // and 0 are returned here.
    EXPECT_EQ(wildcard_match(nullptr, "any"), 1);
    EXPECT_EQ(wildcard_match("", "any"), 1);
    EXPECT_EQ(wildcard_match("*", ""), 1);
    EXPECT_EQ(wildcard_match("*.txt", "a.txt"), 1);
    EXPECT_EQ(wildcard_match("*.txt", "a.TXT"), 0);
    EXPECT_EQ(wildcard_match("[a", "a"), 0);
}

// The matcher written out step by step, without the early end of the star search, so the
// faster search can be checked against it on many generated patterns.
int reference_match(const char* p, const char* t);

// Enters with p on the "[". On LM_MATCH p is left behind the closing "]"; after other results its
// position has no meaning, because the caller returns at once.
int reference_set(const char*& p, unsigned char c)
{
    ++p;
    bool neg = *p == '!' || *p == '^';
    if (neg)
        ++p;
    // A set needs at least one item, so "[]a]" and "[!]" are malformed.
    if (*p == ']')
        return LM_BADPATTERN;
    bool found = false;
    // Stops at the first item that holds c, so later items are not checked as ranges. "[ab-]"
    // matches "a", but with "b" the item "b-" is read and the set is malformed.
    while (!found && *p != ']') {
        if (*p == '\\')
            ++p;
        if (!*p)
            return LM_BADPATTERN;
        // Unsigned values keep bytes from 0x80 upwards above the ASCII letters when ranges are
        // compared.
        unsigned char lo = *p++, hi = lo;
        if (*p == '-') {
            ++p;
            if (!*p || *p == ']')
                return LM_BADPATTERN;
            if (*p == '\\')
                ++p;
            if (!*p)
                return LM_BADPATTERN;
            hi = *p++;
        }
        if (lo > hi)
            std::swap(lo, hi);
        found = c >= lo && c <= hi;
    }
    // When nothing was found the loop ended on the "]", so one step leaves the set.
    if (neg)
        return found ? LM_SET : (++p, LM_MATCH);
    if (!found)
        return LM_SET;
    // Looks for the end of the set; an escaped "]" is passed over as an item.
    while (*p != ']') {
        if (*p == '\\')
            ++p;
        if (!*p)
            return LM_BADPATTERN;
        ++p;
    }
    ++p;
    return LM_MATCH;
}

int reference_star(const char* p, const char* t)
{
    // A run of stars and question marks acts as one star, but each "?" uses up a character. On
    // "abc", "*?c" drops the "a" and searches from "bc".
    for (; *p == '*' || *p == '?'; ++p)
        if (*p == '?' && !*t++)
            return LM_SHORT;
    if (!*p)
        return LM_MATCH;
    // The byte the rest must start with, used to skip hopeless positions. For a set every position
    // is tried; an escaped "[" does so too, which costs time but not correctness.
    char c = *p == '\\' ? p[1] : *p;
    if (!c)
        return LM_BADPATTERN;
    for (; *t; ++t) {
        if (*t == c || c == '[') {
            int r = reference_match(p, t);
            // A malformed pattern ends the search like a match does; other results only mean that
            // this position does not fit.
            if (r == LM_MATCH || r == LM_BADPATTERN)
                return r;
        }
    }
    return LM_SHORT;
}

int reference_match(const char* p, const char* t)
{
    while (*p) {
        // Comes before the pattern is looked at, so with no text left even a malformed rest gives
        // LM_SHORT.
        if (!*t)
            return std::strcmp(p, "*") == 0 ? LM_MATCH : LM_SHORT;
        if (*p == '*')
            return reference_star(p, t);
        if (*p == '[') {
            // The set moves p past itself, hence the continue around the steps at the end of the
            // loop.
            int r = reference_set(p, static_cast<unsigned char>(*t));
            if (r != LM_MATCH)
                return r;
            ++t;
            continue;
        }
        if (*p == '\\') {
            if (!*++p)
                return LM_BADPATTERN;
            if (*p != *t)
                return LM_LITERAL;
        } else if (*p != '?' && *p != *t) {
            return LM_LITERAL;
        }
        ++p;
        ++t;
    }
    return *t ? LM_LONG : LM_MATCH;
}

TEST(LikeMatch, AgreesWithStepByStepMatcherOnGeneratedPatterns)
{
    // Mostly special characters, so that short patterns often hold sets, escapes and malformed
    // ends. The "z" in the texts lies above all these bytes, so only "?", "*" or a negated set can
    // match it.
    const char pattern_bytes[] = "ab*?[]!-\\";
    // The fixed seed gives the same patterns on each run, so a failure can be repeated.
    std::mt19937 gen(12345);
    for (int n = 0; n < 200000; ++n) {
        std::string p, t;
        int plen = gen() % 10, tlen = gen() % 7;
        for (int i = 0; i < plen; ++i)
            p += pattern_bytes[gen() % (sizeof pattern_bytes - 1)];
        for (int i = 0; i < tlen; ++i)
            t += "abz"[gen() % 3];
        ASSERT_EQ(like_match(p.c_str(), t.c_str()), reference_match(p.c_str(), t.c_str()))
            << "pattern \"" << p << "\" text \"" << t << "\"";
    }
}

// No time is measured: a search that returned to earlier stars would try so many combinations of
// the 20000 letters that the test would not end in practice.
TEST(LikeMatch, ManyStarsOnLongTextEndQuickly)
{
    std::string text(20000, 'a');
    EXPECT_EQ(like_match("*a*a*a*a*a*a*a*a*b", text.c_str()), LM_SHORT);
    text += 'b';
    EXPECT_EQ(like_match("*a*a*a*a*a*a*a*a*b", text.c_str()), LM_MATCH);
}

// Sets that are malformed beyond the items a text reaches ("[ab-]" read with an "a") keep the
// search from stopping early; each position must still be tried only once per star.
TEST(LikeMatch, ManyStarsBeforeSetsCutShortEndQuickly)
{
    std::string pattern;
    for (int i = 0; i < 12; ++i)
        pattern += "*[ab-]";
    std::string text(2000, 'a');
    EXPECT_EQ(like_match((pattern + "c").c_str(), text.c_str()), LM_SHORT);
    EXPECT_EQ(like_match((pattern + "c").c_str(), (text + "c").c_str()), LM_MATCH);
    // At the "-" a set reads "b-" followed by "]", which is malformed, and that result has to come
    // through all the stars.
    EXPECT_EQ(like_match((pattern + "c").c_str(), (text + "-c").c_str()), LM_BADPATTERN);
}

} // namespace
