#include "library/format_list.h"

#include <cstring>

#include "library/format_picture.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

FormatList fmt_list;

namespace {

// A format too long for the list is the program's error, not a reason to end the process: the
// run stops with the message and no half list is kept.
void add_node(const char* text, size_t len, uint8_t kind) {
    if (run_state) return;
    if (fmt_list.count == FMT_NODE_MAX) {
        fmt_clear_list();
        error_runtime("Maximum format-node reached");
        return;
    }
    char* copy = static_cast<char*>(TMP_ALLOC(len + 1));
    std::memcpy(copy, text, len);
    copy[len] = 0;
    fmt_list.nodes[fmt_list.count++] = {copy, kind};
}

bool starts_number(char c) { return std::strchr("#+-0^", c) != nullptr; }

// The longest run of picture characters with at most one sign and one point.
size_t number_length(const char* p) {
    int signs = 0, points = 0;
    size_t n = 0;
    for (; p[n] && std::strchr("#,0^+-.", p[n]); n++) {
        if (p[n] == '+' || p[n] == '-') {
            if (signs++) break;
        } else if (p[n] == '.') {
            if (points++) break;
        }
    }
    return n;
}

size_t string_length(const char* p) {
    if (*p != '\\') return 1;
    const char* close = std::strchr(p + 1, '\\');
    return close ? static_cast<size_t>(close - p) + 1 : std::strlen(p);
}

void advance() {
    if (++fmt_list.position >= fmt_list.count) fmt_list.position = 0;
}

// Writes the literal nodes from the position on; stops at a picture or when the list wraps.
void print_literals(int kind, PrintTarget target) {
    while (fmt_list.nodes[fmt_list.position].kind == FMT_LITERAL) {
        print_text(fmt_list.nodes[fmt_list.position].text, kind, target);
        advance();
        if (fmt_list.position == 0) return;
    }
}

// The picture for the next value, or null after an error.
const char* next_picture(uint8_t kind_wanted, int kind, PrintTarget target) {
    if (fmt_list.count == 0) {
        error_runtime("FORMAT: NO FORMAT");
        return nullptr;
    }
    print_literals(kind, target);
    const FormatNode& node = fmt_list.nodes[fmt_list.position];
    advance();
    if (node.kind != kind_wanted) {
        error_runtime("FORMAT: WRONG TYPE");
        return nullptr;
    }
    return node.text;
}

void finish_value(const char* text, int kind, PrintTarget target) {
    print_text(text, kind, target);
    if (fmt_list.position != 0) print_literals(kind, target);
}

}  // namespace

void fmt_print_number(double x, int kind, PrintTarget target) {
    const char* picture = next_picture(FMT_NUMBER, kind, target);
    if (!picture) return;
    char buffer[FMT_NUMBER_BUFFER];
    if (!fmt_number(buffer, sizeof buffer, picture, x)) {
        error_runtime("WRONG FORMAT");
        return;
    }
    finish_value(buffer, kind, target);
}

void fmt_print_string(const char* s, int kind, PrintTarget target) {
    const char* picture = next_picture(FMT_STRING, kind, target);
    if (!picture) return;
    char* buffer = static_cast<char*>(TMP_ALLOC(FMT_TEXT_BUFFER));
    fmt_string(buffer, FMT_TEXT_BUFFER, picture, s);
    finish_value(buffer, kind, target);
    TMP_FREE(buffer);
}

void fmt_clear_list() {
    for (int32_t k = 0; k < fmt_list.count; k++) TMP_FREE(fmt_list.nodes[k].text);
    fmt_list.count = 0;
    fmt_list.position = 0;
}

void fmt_parse(const char* format) {
    fmt_clear_list();
    const char* literal = format;  // start of the literal text being collected
    const char* p = format;
    auto close_literal = [&] {
        if (p > literal) add_node(literal, static_cast<size_t>(p - literal), FMT_LITERAL);
    };
    while (*p && !run_state) {
        size_t len = 0;
        uint8_t kind = FMT_LITERAL;
        if (*p == '!' || *p == '&' || *p == '\\') {
            len = string_length(p);
            kind = FMT_STRING;
        } else if (starts_number(*p)) {
            len = number_length(p);
            kind = FMT_NUMBER;
        } else if (*p == '_') {
            close_literal();
            p++;
            if (*p) add_node(p++, 1, FMT_LITERAL);
            literal = p;
            continue;
        } else {
            p++;
            continue;
        }
        close_literal();
        add_node(p, len, kind);
        p += len;
        literal = p;
    }
    close_literal();
}
