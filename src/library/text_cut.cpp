#include "library/text_ops.h"

#include <cstring>

namespace {

// Byte offset of the first sep in s at or after from; npos when there is none.
size_t find_from(std::string_view s, std::string_view sep, size_t from)
{
    if (from > s.size())
        return std::string_view::npos;
    const void* hit = memmem(s.data() + from, s.size() - from, sep.data(), sep.size());
    return hit ? static_cast<const char*>(hit) - s.data() : std::string_view::npos;
}

// Offset of the last of the non-overlapping occurrences of sep found from the left.
size_t find_last(std::string_view s, std::string_view sep)
{
    // Each further search starts at least one byte after the previous occurrence, so an
    // empty separator is last found at the very end.
    if (sep.empty())
        return s.size();
    size_t last = std::string_view::npos;
    for (size_t at = find_from(s, sep, 0); at != std::string_view::npos; at = find_from(s, sep, at + sep.size()))
        last = at;
    return last;
}

} // namespace

std::string_view text_left(std::string_view s, int32_t n)
{
    if (n <= 0)
        return {};
    return s.substr(0, static_cast<size_t>(n));
}

std::string_view text_right(std::string_view s, int32_t n)
{
    if (n <= 0)
        return {};
    size_t k = static_cast<size_t>(n);
    return k >= s.size() ? s : s.substr(s.size() - k);
}

std::string_view text_chop(std::string_view s)
{
    return s.empty() ? s : s.substr(0, s.size() - 1);
}

std::string_view text_leftof(std::string_view s, std::string_view sep)
{
    size_t at = find_from(s, sep, 0);
    return at == std::string_view::npos ? std::string_view() : s.substr(0, at);
}

std::string_view text_rightof(std::string_view s, std::string_view sep)
{
    size_t at = find_from(s, sep, 0);
    return at == std::string_view::npos ? std::string_view() : s.substr(at + sep.size());
}

std::string_view text_leftoflast(std::string_view s, std::string_view sep)
{
    size_t at = find_last(s, sep);
    return at == std::string_view::npos ? std::string_view() : s.substr(0, at);
}

std::string_view text_rightoflast(std::string_view s, std::string_view sep)
{
    size_t at = find_last(s, sep);
    return at == std::string_view::npos ? std::string_view() : s.substr(at + sep.size());
}

std::string text_replace(std::string_view s, int32_t p, std::string_view repl, int32_t len)
{
    if (len < 0)
        return {};
    std::string out;
    size_t keep_from = static_cast<size_t>(p) + static_cast<size_t>(len);
    size_t tail = keep_from < s.size() ? s.size() - keep_from : 0;
    out.reserve(static_cast<size_t>(p) + repl.size() + tail);
    out.append(s.substr(0, static_cast<size_t>(p)));
    out.append(repl);
    if (tail)
        out.append(s.substr(keep_from));
    return out;
}
