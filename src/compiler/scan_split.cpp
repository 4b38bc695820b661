/*
 * Cuts statement text into the pieces the compiler works on: a leading word, the text up to a stop
 * character, and lists of items, with or without enclosing parentheses. The functions read
 * NUL-terminated text and keep no state between calls. Those that walk along a line return the
 * place where they stopped; those that fill a list return its size, or -1 once an error has been
 * reported.
 */
#include <cstring>
#include <string>
#include <vector>

#include "compiler/scan.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

const char* skip_blanks(const char* p) {
    while (is_blank(*p)) ++p;
    return p;
}

void trim_right(std::string& s) {
    while (!s.empty() && str_is_space(static_cast<unsigned char>(s.back()))) s.pop_back();
}

}  // namespace

// The word stays empty when the text opens with another sign such as '(', and the result then
// points at that sign. `?"HI"` gives PRINT and leaves `"HI"`.
const char* scan_word(const char* text, std::string& word) {
    const char* p = skip_blanks(text);
    word.clear();
    if (*p == '?') {
        word = "PRINT";
        ++p;
    } else if (*p == '\'' || *p == '#') {
        word = "REM";
        ++p;
    } else {
        while (str_is_alnum(static_cast<unsigned char>(*p)) || *p == '_') word += *p++;
        if (*p == '$') word += *p++;
    }
    return skip_blanks(p);
}

// Parentheses inside string literals do not count toward the depth.
const char* scan_stmt_text(const char* text, const char* stop, std::string& out) {
    const char* p = skip_blanks(text);
    out.clear();
    bool in_string = false;
    int depth = 0;
    for (; *p; ++p) {
        char c = *p;
        if (c == '"') {
            in_string = !in_string;
        } else if (!in_string) {
            // Inside parentheses a stop character is plain text: with ":" as stop, "A(1:2):B"
            // yields "A(1:2)" and returns at ":B". A negative depth also stops, so a stray ')'
            // cannot draw in the next statement.
            if (depth <= 0 && strchr(stop, c)) break;
            if (c == '(') ++depth;
            if (c == ')') --depth;
        }
        if (c != '\n' && c != '\r') out += c;
    }
    if (in_string)
        error_compile("Expression: Missing (\"), string remains open");
    else if (depth > 0)
        error_compile("Expression: Missing ')'");
    else if (depth < 0)
        error_compile("Expression: Missing '('");
    trim_right(out);
    return p;
}

int scan_split(const char* text, std::vector<std::string>& items, const char* separators, int limit) {
    // Cleared before the text is read, so text must not point into items.
    items.clear();
    const char* p = text;
    while (true) {
        p = skip_blanks(p);
        const char* end = p;
        while (*end && !strchr(separators, *end)) ++end;
        if (!*end && end == p) break;  // an empty last item is dropped
        if (static_cast<int>(items.size()) >= limit) {
            error_compile("Paremeters limit: %d", limit);
            return -1;
        }
        // Leading blanks are gone but trailing ones stay, and an empty item in the middle counts:
        // "A,,B" gives three items, "A," gives one.
        items.emplace_back(p, end);
        if (!*end) break;
        p = end + 1;
    }
    return static_cast<int>(items.size());
}

int scan_split_params(const char* text, std::vector<std::string>& items, const char* pairs,
                      const char* separators, int limit) {
    items.clear();
    const char open = pairs[0], close = pairs[1];
    const char* start = nullptr;
    const char* end = nullptr;
    bool in_string = false;
    int depth = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '"') in_string = !in_string;
        if (in_string) continue;
        if (*p == open) {
            // Only the outermost opening sets the start, so "F(A,G(1))" yields "A,G(1)"; text
            // after the matching close is ignored.
            if (depth++ == 0 && !start) start = p + 1;
        } else if (*p == close && depth > 0) {
            if (--depth == 0) {
                end = p;
                break;
            }
        }
    }
    if (!start || !end) {
        error_compile("Missing '%c'", close);
        return -1;
    }
    std::string inside(start, end);
    // "F()" has no parameters and is valid, while "F( )" is an error.
    if (inside.empty()) return 0;
    if (inside.find_first_not_of(" \t") == std::string::npos) {
        error_compile("'Empty' parameters are not allowed");
        return -1;
    }
    return scan_split(inside.c_str(), items, separators, limit);
}
