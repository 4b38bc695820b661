/*
 * Character-string helpers: digit test, upper-casing, bounded copy, trimming, a search that skips
 * bracketed or quoted stretches, and path assembly. Both trim functions share one bounds helper;
 * one copies into a tmp_alloc block that the caller releases, the other works in place. The path
 * functions take no buffer size, so the caller must supply a large enough dest.
 */
#include <cstring>

#include "runtime/memmgr.h"
#include "runtime/numconv.h"

// Empty text counts as digits; null does not.
int str_is_digits(const char* text) {
    if (!text) return 0;
    for (const char* p = text; *p; ++p)
        if (!str_is_digit(*p)) return 0;
    return 1;
}

char* str_upper(char* text) {
    for (char* p = text; p && *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    return text;
}

void str_copy_cut(char* dest, size_t size, const char* text) {
    if (!size) return;
    // strnlen stops at the limit, so a long text is not read past the part that is copied.
    size_t n = strnlen(text, size - 1);
    memcpy(dest, text, n);
    dest[n] = '\0';
}

namespace {
// The bounds of text without leading and trailing white space.
void trim_bounds(const char* text, const char** from, size_t* n) {
    const char* b = text;
    while (str_is_space(*b)) ++b;
    // For text that is all white space b is already at the terminator, so the length is 0.
    const char* e = b + strlen(b);
    while (e > b && str_is_space(e[-1])) --e;
    *from = b;
    *n = static_cast<size_t>(e - b);
}
}  // namespace

char* str_trim_copy(const char* text) {
    const char* from;
    size_t n;
    trim_bounds(text ? text : "", &from, &n);
    auto* copy = static_cast<char*>(TMP_ALLOC(n + 1));
    memcpy(copy, from, n);
    copy[n] = 0;
    return copy;
}

char* str_trim(char* text) {
    if (!text) return text;
    const char* from;
    size_t n;
    trim_bounds(text, &from, &n);
    // Source and target overlap when leading space is dropped, hence memmove.
    memmove(text, from, n);
    text[n] = 0;
    return text;
}

// An empty what is never found, so callers that split at it cannot loop forever.
const char* str_find_outside_pairs(const char* text, const char* what, const char* pairs) {
    if (!text || !what || !*what) return nullptr;
    size_t what_len = strlen(what);
    char closing = 0;
    int depth = 0;
    for (const char* p = text; *p; ++p) {
        // The closing test comes before the pair lookup so that a quote, which opens and closes
        // with the same character, ends its stretch instead of nesting.
        if (depth > 0 && *p == closing) {
            if (--depth == 0) closing = 0;
            continue;
        }
        const char* in_pairs = pairs ? strchr(pairs, *p) : nullptr;
        if (in_pairs) {
            // Openers stand at even positions in pairs, closers at odd ones. A stray closer, or an
            // opener without a partner, is passed over.
            if ((in_pairs - pairs) % 2 != 0 || !in_pairs[1]) continue;
            if (depth == 0) {
                closing = in_pairs[1];
                depth = 1;
            } else if (in_pairs[1] == closing) {
                // Only the same kind of pair nests: with pairs "()", searching "f(a(b),c),d" for
                // "," finds the comma before d.
                ++depth;
            }
            continue;
        }
        if (depth == 0 && strncmp(p, what, what_len) == 0) return p;
    }
    return nullptr;
}

void str_basename(char* dest, const char* path) {
    const char* slash = strrchr(path, '/');
    strcpy(dest, slash ? slash + 1 : path);
}

void str_build_path(char* dest, const char* path, const char* dir, const char* prefix, const char* ext,
                    const char* suffix) {
    dest[0] = 0;
    if (dir) strcat(dest, dir);
    if (prefix) strcat(dest, prefix);
    const char* slash = strrchr(path, '/');
    const char* base = slash ? slash + 1 : path;
    size_t n = strlen(base);
    if (ext) {
        // Searching base rather than path keeps a dot in a directory name from cutting the file
        // name.
        const char* dot = strrchr(base, '.');
        if (dot) n = static_cast<size_t>(dot - base);
    }
    char* end = dest + strlen(dest);
    memcpy(end, base, n);
    end[n] = 0;
    // The suffix goes before the new extension: "src/a.txt" with dir "out/", suffix "_1" and ext
    // ".o" gives "out/a_1.o".
    if (suffix) strcat(dest, suffix);
    if (ext) strcat(dest, ext);
}
