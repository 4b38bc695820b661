/*
 * Compiles three kinds of source text: DATA lists, OPTION lines and the subscripts left of an
 * assignment. DATA constants collect in scan.data, apart from the program, while options and
 * subscripts are appended to scan.code. Both list walkers track quotes, so a ',' or a parenthesis
 * inside a string does not split the text, and both stop once compile_failed is set.
 */
#include <cstring>
#include <string>

#include "compiler/keywords.h"
#include "compiler/scan.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Clearing bit 0x20 folds lower case to upper, so 'h' (0x68) compares as 'H' (0x48).
bool is_radix_letter(char c) {
    c = static_cast<char>(c & ~0x20);
    return c == 'X' || c == 'H' || c == 'O' || c == 'B';
}

// One DATA constant: a signed number, a quoted string or the bare text
void data_item(const char* p, const char* end) {
    CodeBuffer* data = &scan.data;
    std::string item(p, end);
    const char* q = item.c_str();
    int sign = 1;
    // A sign is split off only before a digit or '.', so -5 is a number while -abc stays text with
    // its '-'.
    if ((q[0] == '-' || q[0] == '+') && (str_is_digit(static_cast<unsigned char>(q[1])) || q[1] == '.')) {
        sign = q[0] == '-' ? -1 : 1;
        ++q;
    }
    scan_room(data, static_cast<int32_t>(item.size()) + 24);
    if (str_is_digit(static_cast<unsigned char>(q[0])) || q[0] == '.' || (q[0] == '&' && is_radix_letter(q[1]))) {
        char digits[NUM_DIGITS_SIZE];
        int kind = 0;
        int32_t ival = 0;
        double rval = 0;
        num_parse(q, digits, &kind, &ival, &rval);
        // The sign is applied in unsigned arithmetic, which wraps where a signed product could
        // overflow: 5 times 0xFFFFFFFF gives 0xFFFFFFFB, which is -5.
        if (kind == NUM_INT)
            codebuf_put_int(data, static_cast<int32_t>(static_cast<uint32_t>(ival) * static_cast<uint32_t>(sign)));
        else if (kind == NUM_REAL)
            codebuf_put_real(data, sign * rval);
        else
            error_compile("Error on numeric expression");
    } else if (q[0] == '"') {
        codebuf_put_quoted(data, q);
    } else {
        // A bare item keeps its text as it stands, blanks before the ',' included.
        codebuf_put_text(data, BC_STR, q);
    }
    // This code gets its space from the scan_room call above, whose 24 spare bytes are shared by
    // the whole item.
    codebuf_put_eoc(data);
}

}  // namespace

// DATA a, b, ... : constants into the DATA buffer, each followed by an end-of-command code
void scan_data(const char* text) {
    const char* p = text;
    while (is_blank(*p)) ++p;
    if (!*p) return;
    while (!compile_failed) {
        while (is_blank(*p)) ++p;
        const char* end = p;
        bool in_string = false;
        for (; *end && (in_string || *end != ','); ++end)
            if (*end == '"') in_string = !in_string;
        // After a trailing ',' the loop runs once more with p at the end of the text, so "1,"
        // stores 1 and then an empty string.
        data_item(p, end);
        if (!*end) return;
        p = end + 1;
    }
}

// OPTION UICS CHARS|PIXELS | OPTION BASE n | OPTION PREDEF ... | OPTION IMPORT ...
void scan_option(const char* text) {
    auto emit = [](int option, int32_t value) {
        scan_room(&scan.code, 8);
        codebuf_put_byte(&scan.code, BC_OPTION);
        codebuf_put_byte(&scan.code, static_cast<uint8_t>(option));
        codebuf_put_u32(&scan.code, static_cast<uint32_t>(value));
    };
    if (strncmp(text, "UICS ", 5) == 0) {
        const char* word = text + 5;
        while (is_blank(*word)) ++word;
        if (strcmp(word, "CHARS") == 0)
            emit(2, 1);
        else if (strcmp(word, "PIXELS") == 0)
            emit(2, 0);
        else
            error_compile("Syntax error: OPTION UICS {CHARS|PIXELS}");
    } else if (strncmp(text, "BASE ", 5) == 0) {
        // PREDEF and IMPORT lines are accepted further down without emitting code.
        emit(1, num_intvalue(text + 5));
    } else if (strncmp(text, "PREDEF ", 7) != 0 && strncmp(text, "IMPORT ", 7) != 0) {
        error_compile("OPTION: Unrecognized option '%s'", text);
    }
}

// The subscripts on the left of an assignment: every top-level group becomes ( expr )
void scan_subscripts(const char* text) {
    int depth = 0;
    bool in_string = false;
    const char* open = nullptr;
    for (const char* p = text; *p && !compile_failed; ++p) {
        if (*p == '"') in_string = !in_string;
        if (in_string) continue;
        if (*p == '(') {
            if (depth++ == 0) open = p + 1;
        } else if (*p == ')') {
            if (--depth < 0) {
                error_compile("Array: Missing '(', (left side of expression)");
                return;
            }
            // Inner parentheses belong to the expression and are left to scan_expr; A(B(1)) is one
            // group holding B(1).
            if (depth > 0) continue;
            scan_room(&scan.code, 2);
            codebuf_put_byte(&scan.code, BC_LPR);
            int32_t before = scan.code.used;
            scan_expr(std::string(open, p).c_str());
            // scan_expr ends its code with an end-of-command code, which is overwritten here so
            // that the statement goes on after the group. For () it appends nothing, and the ')'
            // needs a byte of its own.
            if (scan.code.used > before)
                codebuf_poke(&scan.code, scan.code.used - 1, BC_RPR);
            else
                codebuf_put_byte(&scan.code, BC_RPR);
        }
    }
    if (depth > 0 && !compile_failed) error_compile("Array: Missing ')', (left side of expression)");
}
