#include "library/text_ops.h"

#include <algorithm>
#include <cstring>

int32_t text_instr(std::string_view s, std::string_view find, int32_t p)
{
    size_t from = static_cast<size_t>(p);
    if (from > s.size())
        return 0;
    // A short pattern is found by its first byte and a compare, which costs a few steps per
    // byte (and stays linear); memmem's set-up for it would cost more than most searches.
    if (find.size() <= 16) {
        size_t at = s.find(find, from);
        return at == std::string_view::npos ? 0 : static_cast<int32_t>(at) + 1;
    }
    const void* hit = memmem(s.data() + from, s.size() - from, find.data(), find.size());
    return hit ? static_cast<int32_t>(static_cast<const char*>(hit) - s.data()) + 1 : 0;
}

int32_t text_rinstr(std::string_view s, std::string_view find, int32_t p)
{
    size_t from = static_cast<size_t>(p);
    if (from >= s.size())
        return 0;
    // The empty text matches at every byte, the last of which is the end of s.
    if (find.empty())
        return static_cast<int32_t>(s.size());
    // The last match is the first match of the reversed texts: one forward search keeps it linear.
    std::string rs(s.rbegin(), s.rend() - static_cast<std::ptrdiff_t>(from));
    std::string rf(find.rbegin(), find.rend());
    const void* hit = memmem(rs.data(), rs.size(), rf.data(), rf.size());
    if (!hit)
        return 0;
    size_t r = static_cast<const char*>(hit) - rs.data();
    return static_cast<int32_t>(s.size() - r - find.size()) + 1;
}

int64_t text_count(std::string_view s, std::string_view what)
{
    int64_t n = 0;
    size_t at = 0;
    while (!what.empty() && at < s.size()) {
        const void* hit = memmem(s.data() + at, s.size() - at, what.data(), what.size());
        if (!hit)
            break;
        ++n;
        at = static_cast<size_t>(static_cast<const char*>(hit) - s.data()) + what.size();
    }
    return n;
}

std::string text_translate(std::string_view s, std::string_view what, std::string_view with)
{
    if (what.empty())
        return std::string(s);
    std::string out;
    out.reserve(s.size());
    size_t at = 0;
    while (at < s.size()) {
        const void* hit = memmem(s.data() + at, s.size() - at, what.data(), what.size());
        size_t next = hit ? static_cast<const char*>(hit) - s.data() : s.size();
        out.append(s.substr(at, next - at));
        if (!hit)
            break;
        out.append(with);
        at = next + what.size();
    }
    return out;
}
