#include "library/like.h"

#include <cstring>
#include <unordered_map>

#include "executor/builtin.h"

namespace {

using Byte = unsigned char;

// Reads one set item's character at p (a backslash escapes it); null when the pattern ends.
const Byte* set_char(const Byte* p, Byte* out)
{
    if (*p == '\\')
        ++p;
    if (*p == 0)
        return nullptr;
    *out = *p;
    return p + 1;
}

// Past the "]" that closes a set whose items are no longer needed; null when the pattern ends first.
const Byte* skip_set_rest(const Byte* p)
{
    while (*p != ']') {
        if (*p == '\\')
            ++p;
        if (*p == 0)
            return nullptr;
        ++p;
    }
    return p + 1;
}

// Tests c against the set whose "[" is at p; on LM_MATCH *next is the pattern after the set.
int match_set(const Byte* p, Byte c, const Byte** next)
{
    ++p;
    bool negated = *p == '!' || *p == '^';
    if (negated)
        ++p;
    if (*p == ']')
        return LM_BADPATTERN;
    bool found = false;
    while (!found) {
        if (*p == ']')
            break;
        Byte low = 0;
        p = set_char(p, &low);
        if (!p)
            return LM_BADPATTERN;
        Byte high = low;
        if (*p == '-') {
            ++p;
            if (*p == 0 || *p == ']')
                return LM_BADPATTERN;
            p = set_char(p, &high);
            if (!p)
                return LM_BADPATTERN;
        }
        if (low > high) {
            Byte t = low;
            low = high;
            high = t;
        }
        found = c >= low && c <= high;
    }
    if (negated) {
        if (found)
            return LM_SET;
        *next = p + 1;
        return LM_MATCH;
    }
    if (!found)
        return LM_SET;
    *next = skip_set_rest(p);
    return *next ? LM_MATCH : LM_BADPATTERN;
}

// What one like_match call has learnt: for the pattern after a run of "*" and "?", the first
// text position from which the search is known to fail. A search from a later position would
// try only positions already tried, so each position is tried once per star and many stars
// cost time in proportion to their number, not exponentially.
class StarMemo {
public:
    const Byte* known_fail(const Byte* p) const
    {
        for (int i = 0; i < count_; ++i)
            if (few_[i].pattern == p)
                return few_[i].from;
        auto it = many_.find(p);
        return it == many_.end() ? nullptr : it->second;
    }
    void set_fail(const Byte* p, const Byte* from)
    {
        for (int i = 0; i < count_; ++i)
            if (few_[i].pattern == p) {
                few_[i].from = from;
                return;
            }
        if (count_ < FEW) {
            few_[count_++] = {p, from};
            return;
        }
        many_[p] = from;
    }

private:
    static constexpr int FEW = 8;
    struct Entry {
        const Byte* pattern;
        const Byte* from;
    };
    Entry few_[FEW];
    int count_ = 0;
    std::unordered_map<const Byte*, const Byte*> many_;  // only for patterns of many stars
};

int match_from(const Byte* p, const Byte* t, StarMemo& memo);

// True when the fixed part of the pattern from p up to the next "*" can never be malformed,
// whatever the text holds.
bool segment_well_formed(const Byte* p)
{
    while (*p && *p != '*') {
        if (*p == '\\') {
            if (p[1] == 0)
                return false;
            p += 2;
            continue;
        }
        if (*p != '[') {
            ++p;
            continue;
        }
        ++p;
        if (*p == '!' || *p == '^')
            ++p;
        if (*p == ']')
            return false;
        while (*p != ']') {
            Byte c = 0;
            p = set_char(p, &c);
            if (!p)
                return false;
            if (*p == '-') {
                ++p;
                if (*p == 0 || *p == ']')
                    return false;
                p = set_char(p, &c);
                if (!p)
                    return false;
            }
        }
        ++p;
    }
    return true;
}

// The pattern at p starts with "*": find a text position from which the rest matches.
int match_star(const Byte* p, const Byte* t, StarMemo& memo)
{
    for (; *p == '*' || *p == '?'; ++p) {
        if (*p == '?') {
            if (*t == 0)
                return LM_SHORT;
            ++t;
        }
    }
    if (*p == 0)
        return LM_MATCH;
    Byte c = *p;
    if (c == '\\') {
        c = p[1];
        if (c == 0)
            return LM_BADPATTERN;
    }
    // Positions from known on have failed before: neither a match nor a malformed pattern.
    const Byte* known = memo.known_fail(p);
    const Byte* from = t;
    int well_formed = -1;  // of the segment after the star; worked out when first needed
    int result = LM_SHORT;
    for (; *t && (!known || t < known); ++t) {
        if (*t != c && c != '[')
            continue;
        int r = match_from(p, t, memo);
        if (r == LM_MATCH || r == LM_BADPATTERN)
            return r;
        // A text that ran out from here runs out from every later position too, so the search
        // can stop. Only a malformed set before the next star could still be reached from a
        // later position.
        if (r == LM_SHORT) {
            if (well_formed < 0)
                well_formed = segment_well_formed(p);
            if (well_formed)
                break;
        }
    }
    if (!known || from < known)
        memo.set_fail(p, from);
    return result;
}

int match_from(const Byte* p, const Byte* t, StarMemo& memo)
{
    while (*p) {
        if (*t == 0)
            return std::strcmp(reinterpret_cast<const char*>(p), "*") == 0 ? LM_MATCH : LM_SHORT;
        const Byte* next = p + 1;
        switch (*p) {
        case '?':
            break;
        case '*':
            return match_star(p, t, memo);
        case '[': {
            int r = match_set(p, *t, &next);
            if (r != LM_MATCH)
                return r;
            break;
        }
        case '\\':
            if (p[1] == 0)
                return LM_BADPATTERN;
            if (p[1] != *t)
                return LM_LITERAL;
            next = p + 2;
            break;
        default:
            if (*p != *t)
                return LM_LITERAL;
        }
        p = next;
        ++t;
    }
    return *t == 0 ? LM_MATCH : LM_LONG;
}

} // namespace

int like_match(const char* pattern, const char* text)
{
    StarMemo memo;
    return match_from(reinterpret_cast<const Byte*>(pattern), reinterpret_cast<const Byte*>(text), memo);
}

int wildcard_match(const char* pattern, const char* text)
{
    if (!pattern || !*pattern || std::strcmp(pattern, "*") == 0)
        return 1;
    return like_match(pattern, text) == LM_MATCH;
}

void like_register() { builtin_set_like_matcher(wildcard_match); }
