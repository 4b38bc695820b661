/*
 * Trims, squeezes, changes case, repeats, encloses and discloses byte strings. The trimming
 * functions return views into the caller's bytes, which must outlive them, while the others build
 * a new string. Letter case is changed for ASCII letters only. Disclosing scans once with two
 * nesting counters, one for regions to ignore and one for the enclosed text.
 */
#include "library/text_ops.h"

#include <algorithm>
#include <cstring>

#include "runtime/numconv.h"

std::string_view text_ltrim(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && str_is_space(static_cast<unsigned char>(s[i])))
        ++i;
    return s.substr(i);
}

std::string_view text_rtrim(std::string_view s)
{
    size_t n = s.size();
    while (n > 0 && str_is_space(static_cast<unsigned char>(s[n - 1])))
        --n;
    return s.substr(0, n);
}

std::string_view text_trim(std::string_view s)
{
    return text_ltrim(text_rtrim(s));
}

std::string text_squeeze(std::string_view s)
{
    // With leading space gone, every run met below has a byte before it.
    s = text_ltrim(s);
    std::string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (!str_is_space(c)) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < s.size() && str_is_space(static_cast<unsigned char>(s[end])))
            ++end;
        // A run between two bytes that are neither letters nor digits disappears altogether.
        bool word_before = i > 0 && str_is_alnum(static_cast<unsigned char>(s[i - 1]));
        // A run shrinks to one space when a letter or digit stands on either side: "a  + b" gives
        // "a + b", while "( (" gives "((".
        bool word_after = end < s.size() && str_is_alnum(static_cast<unsigned char>(s[end]));
        if (word_before || word_after)
            out += ' ';
        i = end;
    }
    // A run at the very end after a letter or digit has left one space, which goes here.
    if (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

std::string text_lcase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string text_ucase(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string text_repeat(std::string_view s, int32_t n)
{
    std::string out;
    if (n <= 0 || s.empty())
        return out;
    // Multiplied as size_t so the product is not held to 32 bits. For 3 bytes and n = 5 the text
    // grows 3, 6, 12, 15.
    const size_t total = s.size() * static_cast<size_t>(n);
    out.reserve(total);
    out.append(s);
    // Doubling what is there already copies each byte once, in long runs.
    while (out.size() < total)
        out.append(out.data(), std::min(out.size(), total - out.size()));
    return out;
}

std::string text_enclose(std::string_view s, std::string_view pair)
{
    if (pair.empty() || pair[0] == 0)
        return {};
    std::string out;
    out.reserve(s.size() + 2);
    out += pair[0];
    out.append(s);
    // A pair of one byte closes with that same byte.
    out += pair.size() > 1 && pair[1] ? pair[1] : pair[0];
    return out;
}

namespace {

// Offset of c in a list of opening/closing pairs: even for an opening byte, odd for a closing one.
int pair_offset(const char* list, unsigned char c)
{
    // strchr would match a zero byte at the list's terminator and give an offset that belongs to
    // no pair.
    if (c == 0)
        return -1;
    const char* at = std::strchr(list, c);
    return at ? static_cast<int>(at - list) : -1;
}

// The closing byte of the pair opened at even offset off ("" when the list ends there).
char pair_closing(const char* list, int off)
{
    return list[off + 1];
}

struct DiscloseDefaults {
    char first;
    const char* pairs;
    const char* ignore;
};

const DiscloseDefaults disclose_defaults[] = {
    {'"', "\"\"", "''"}, {'\'', "''", "\"\""}, {'(', "()", "\"\"''"},
    {'[', "[]", "\"\"''"}, {'{', "{}", "\"\"''"}, {'<', "<>", "\"\"''"},
};

// A nesting counter for one kind of pair.
struct Nest {
    char open = 0;
    char close = 0;
    int count = 0;
};

} // namespace

// Gives the text inside the first pair that opens outside an ignore region, inner pairs included:
// "x(a(b)c)d" with pairs "()" gives "a(b)c". Without an opening byte the result is empty; without
// the final closing byte it runs to the end of s.
std::string text_disclose(std::string_view s, const char* pairs, const char* ignore)
{
    if (!pairs) {
        std::string_view body = text_ltrim(s);
        char first = body.empty() ? 0 : body[0];
        // These stay in force when the first non-blank byte opens none of the default pairs.
        pairs = "\"\"";
        ignore = "''";
        for (const DiscloseDefaults& d : disclose_defaults) {
            if (d.first == first) {
                pairs = d.pairs;
                ignore = d.ignore;
            }
        }
    } else if (!ignore) {
        ignore = "";
    }
    std::string out;
    Nest skip, enclosed;  // the ignore region one is in; the enclosed text once it has started
    for (char ch : s) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (skip.count > 0) {
            // Closing is tested before opening, so a pair of two equal bytes ends here instead of
            // nesting deeper.
            if (ch == skip.close)
                --skip.count;
            else if (ch == skip.open)
                ++skip.count;
        } else if (int off = pair_offset(ignore, c); off >= 0 && off % 2 == 0) {
            // Ignore regions also count before the enclosed text starts. Inside it their bytes are
            // copied below, but pairs within them leave the nesting count alone.
            skip = {ch, pair_closing(ignore, off), 1};
        } else if (enclosed.count == 0) {
            if (int poff = pair_offset(pairs, c); poff >= 0 && poff % 2 == 0)
                enclosed = {ch, pair_closing(pairs, poff), 1};
            // Skips the copy below, so neither the opening byte nor anything before it reaches the
            // result.
            continue;
        } else if (ch == enclosed.close) {
            // Leaving before the copy keeps the outermost closing byte out.
            if (--enclosed.count == 0)
                break;
        } else if (ch == enclosed.open) {
            ++enclosed.count;
        }
        if (enclosed.count > 0)
            out += ch;
    }
    return out;
}
