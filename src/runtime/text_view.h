// Views into byte strings that more than one layer cuts the same way.
#pragma once
#include <cstdint>
#include <string_view>

// MID from the 1-based start (checked by the caller); len -1 means to the end, another
// negative len gives the empty text.
inline std::string_view text_mid(std::string_view s, int32_t start, int32_t len) {
    size_t from = static_cast<size_t>(start - 1);
    if (len == -1) return s.substr(from);
    if (len < 0) return {};
    return s.substr(from, static_cast<size_t>(len));
}
