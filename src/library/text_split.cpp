/*
 * Cuts a text at delimiter bytes in one pass, passing over those inside quotes. The pieces are
 * views into s, which must outlive them.
 */
#include <cstring>

#include "library/text_ops.h"

std::vector<std::string_view> text_split(std::string_view s, const char* delims, const char* quotes)
{
    std::vector<std::string_view> pieces;
    char awaited = 0;  // the closing quote being waited for, 0 outside quotes
    size_t start = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // strchr would match a zero byte at the terminator of either list.
        if (c == 0)
            break;
        if (awaited) {
            if (c == awaited)
                awaited = 0;
            continue;
        }
        if (const char* q = std::strchr(quotes, c)) {
            if ((q - quotes) % 2 == 0)
                awaited = q[1];
            continue;
        }
        if (std::strchr(delims, c)) {
            pieces.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    // An unclosed quote hides later delimiters, so the rest comes out as one piece.
    if (start < s.size())
        pieces.push_back(s.substr(start));
    return pieces;
}
