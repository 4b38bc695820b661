/*
 * Compiles the text of one expression and appends the result to scan.code. scan_items turns the
 * characters into codes in source order in a temporary buffer, scan_ceval rearranges these into a
 * second one, and only a result without errors is copied over. Nodes for USE and user functions
 * are pushed after the copy, because they record final positions. Text after DO is compiled last,
 * once the expression is complete.
 */
#include <cstring>
#include <string>
#include <unordered_map>

#include "compiler/keywords.h"
#include "compiler/scan.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"

namespace {

// One call of the scanner: the codes go to a temporary buffer in source order.
struct ExprScan {
    CodeBuffer* out;      // scanner output
    int depth;            // open parentheses and brackets
    int calls;            // built-in and user function calls and USE seen
    const char* do_text;  // the text after DO when the DO form is used, else null
};

bool is_radix_letter(char c) {
    c = static_cast<char>(c & ~0x20);
    return c == 'X' || c == 'H' || c == 'O' || c == 'B';
}

// '&' begins a number only before a radix letter, as in &HFF; otherwise scan_operator gets it.
bool starts_number(const char* p) {
    return str_is_digit(static_cast<unsigned char>(*p)) || *p == '.' || (*p == '&' && is_radix_letter(p[1]));
}

bool starts_word(unsigned char c) { return str_is_letter(c) || c == '?' || c == '_'; }

const char* skip_space(const char* p) {
    while (*p && str_is_space(static_cast<unsigned char>(*p))) ++p;
    return p;
}

// Operators take two bytes, code and sub-code; scan_ceval relies on this when it steps over them
// by two.
void put_op(ExprScan& s, int code, int sub) {
    scan_room(s.out, 4);
    codebuf_put_byte(s.out, static_cast<uint8_t>(code));
    codebuf_put_byte(s.out, static_cast<uint8_t>(sub));
}

void put_code(ExprScan& s, int code) {
    scan_room(s.out, 2);
    codebuf_put_byte(s.out, static_cast<uint8_t>(code));
}

const char* scan_number(ExprScan& s, const char* p) {
    char digits[NUM_DIGITS_SIZE];
    int kind = 0;
    int32_t ival = 0;
    double rval = 0;
    const char* rest = num_parse(p, digits, &kind, &ival, &rval);
    scan_room(s.out, 16);
    if (kind == NUM_INT)
        codebuf_put_int(s.out, ival);
    else if (kind == NUM_REAL)
        codebuf_put_real(s.out, rval);
    else
        error_compile("Error on numeric expression");
    // At least one character is consumed even if num_parse got nowhere, since scan_items would
    // otherwise loop forever on the same spot. The character at p is not the terminator, as
    // starts_number has accepted it.
    if (!rest || rest <= p) rest = p + 1;
    return rest;
}

// What the vocabulary tables say about a word; they never change, so each word is looked
// up once per process.
struct WordClass {
    int32_t function;  // built-in function code or -1
    int32_t special;   // special keyword code or -1
    int32_t op;        // operator code * 256 + sub-code or -1
    bool statement;    // a generic keyword or a built-in procedure
};

// The returned reference stays good when later words are added, because an unordered_map does not
// move its elements on rehashing.
const WordClass& classify(const std::string& word) {
    static std::unordered_map<std::string, WordClass> known;
    auto it = known.find(word);
    if (it != known.end()) return it->second;
    char buffer[SCAN_LINE_MAX + 2];
    WordClass w;
    snprintf(buffer, sizeof buffer, "%s", word.c_str());
    w.function = function_code(buffer);
    w.special = special_code(word.c_str());
    w.op = operator_code(word.c_str());
    // The buffer is filled again so that this lookup does not depend on what function_code left in
    // it.
    snprintf(buffer, sizeof buffer, "%s", word.c_str());
    w.statement = keyword_code(buffer) >= 0 || procedure_code(word.c_str()) >= 0;
    return known.emplace(word, w).first->second;
}

// A word: built-in function, special keyword, operator word, statement (an error here),
// user function or variable, tried in this order.
const char* scan_word_item(ExprScan& s, const char* p) {
    std::string word;
    if (*p == '?') {
        word = "PRINT";
        ++p;
    } else {
        while (str_is_alnum(static_cast<unsigned char>(*p)) || *p == '_') word += *p++;
        // '$' can only close a word, so A$B is read as A$ followed by B.
        if (*p == '$') word += *p++;
    }
    const char* after = skip_space(p);
    const WordClass& w = classify(word);
    // The code BC_F_INPUT counts as a function only when '(' follows; without it the word goes on
    // to the later tests.
    if (w.function >= 0 && (w.function != BC_F_INPUT || *after == '(')) {
        scan_room(s.out, 8);
        codebuf_put_func(s.out, w.function);
        ++s.calls;
        return p;
    }
    if (w.special == BC_USE) {
        scan_room(s.out, 12);
        // Both slots are zero for now; patch_node in pass 2 fills them with the start and the end
        // of the expression after USE.
        codebuf_put_ctrl(s.out, BC_USE, 0, 0);
        scan.use_expr = true;
        ++s.calls;
        return p;
    }
    if (w.special == BC_DO) {
        // Null tells scan_items to stop, as the rest of the line is a statement. The pointer leads
        // into scan_expr's body string and is good only as long as that lives. A bare DO leaves
        // do_text null.
        if (*after) s.do_text = after;
        return nullptr;
    }
    if (w.special >= 0) {
        put_code(s, w.special);
        return p;
    }
    if (w.op >= 0) {
        // The two halves are packed in one number: 3 * 256 + 65 = 833 splits into code 3 and
        // sub-code 65.
        put_op(s, w.op >> 8, w.op & 0xFF);
        return p;
    }
    if (w.statement) {
        error_compile("Statement %s must be on the left side (the first keyword of the line)", word.c_str());
        return p;
    }
    int32_t routine = scan_routine_find(word.c_str());
    if (routine >= 0) {
        scan_room(s.out, 12);
        // The slot holds the routine's index, since its address may not be known yet; patch_call
        // replaces it in pass 2.
        codebuf_put_ctrl(s.out, BC_UDF, static_cast<uint32_t>(routine), 0);
        ++s.calls;
        return p;
    }
    // Empty parentheses after a variable are dropped, so A() gives the same code as A.
    if (after[0] == '(' && after[1] == ')') p = after + 2;
    int32_t index = scan_var_index(word.c_str());
    scan_room(s.out, 8);
    codebuf_put_code_u32(s.out, BC_VAR, static_cast<uint32_t>(index));
    return p;
}

// The second character is read only if the first matched, so the test does not run past the end of
// the text.
bool two(const char* p, const char* a, const char* b) {
    return (p[0] == a[0] && p[1] == a[1]) || (p[0] == b[0] && p[1] == b[1]);
}

// Operator characters; two-character operators are tried first.
const char* scan_operator(ExprScan& s, const char* p) {
    if (two(p, "<=", "=<")) return put_op(s, BC_CMP, 12), p + 2;
    if (two(p, ">=", "=>")) return put_op(s, BC_CMP, 11), p + 2;
    if (two(p, "<>", "!=")) return put_op(s, BC_CMP, 14), p + 2;
    switch (*p) {
    case '<':
    case '=':
    case '>':
        return put_op(s, BC_CMP, *p), p + 1;
    }
    // The doubled form takes the character itself as sub-code, and the single '&' and '|' below
    // use 'A' and 'B' to stay distinct.
    if (two(p, "&&", "&&")) return put_op(s, BC_LOG, '&'), p + 2;
    if (two(p, "||", "||")) return put_op(s, BC_LOG, '|'), p + 2;
    switch (*p) {
    case '&':
        return put_op(s, BC_LOG, 'A'), p + 1;
    case '|':
        return put_op(s, BC_LOG, 'B'), p + 1;
    case '~':
        return put_op(s, BC_UNR, 'C'), p + 1;
    case '!':
        return put_op(s, BC_UNR, '!'), p + 1;
    case '+':
    case '-':
        return put_op(s, BC_ADD, *p), p + 1;
    case '*':
    case '/':
    case '\\':
    case '%':
        return put_op(s, BC_MUL, *p), p + 1;
    case '^':
        return put_op(s, BC_POW, '^'), p + 1;
    }
    error_compile("Unknown operator: '%c'", *p);
    return p + 1;
}

void scan_items(ExprScan& s, const char* p) {
    while (true) {
        p = skip_space(p);
        char c = *p;
        if (!c || c == '\'') return;
        // Numbers are tested before operators, or the '&' of &HFF would become an operator.
        if (starts_number(p)) {
            p = scan_number(s, p);
        } else if (starts_word(static_cast<unsigned char>(c))) {
            p = scan_word_item(s, p);
            if (!p) return;
        } else if (c == ',' || c == ';' || c == '#') {
            put_op(s, BC_SEP, c);
            ++p;
        } else if (c == '"') {
            scan_room(s.out, static_cast<int32_t>(strlen(p)) + 8);
            p = codebuf_put_quoted(s.out, p);
        } else if (c == '[') {
            scan_room(s.out, 8);
            // [1, 2] becomes a call of the array function with a parenthesised list; ']' is
            // written as ')' and shares the depth counter.
            codebuf_put_func(s.out, BC_F_ARRAY);
            put_code(s, BC_LPR);
            ++s.depth;
            ++p;
        } else if (c == '(') {
            put_code(s, BC_LPR);
            ++s.depth;
            ++p;
        } else if (c == ')' || c == ']') {
            put_code(s, BC_RPR);
            --s.depth;
            ++p;
        } else {
            p = scan_operator(s, p);
        }
    }
}

// Block nodes for the USE and user-function instructions of freshly appended code
void push_call_nodes(int32_t from, int32_t to) {
    // USE nodes are pushed before those of user functions, wherever they stand in the text.
    // Stepping by instruction length keeps operand bytes from being taken for codes.
    for (int pass = 0; pass < 2; ++pass) {
        int want = pass == 0 ? BC_USE : BC_UDF;
        for (int32_t pos = from; pos < to;) {
            if (scan.code.bytes[pos] == want) scan_node_push(pos);
            pos += bc_instr_length(scan.code.bytes + pos);
        }
    }
}

void compile_do_form(const char* text) {
    if (!scan.closer[0]) {
        error_compile("Invalid use of DO keyword");
        return;
    }
    // The closing statement is copied and cleared first, so that a DO inside the text does not
    // find this one's closer and scan_stmt is free to set its own.
    char closer[sizeof scan.closer];
    memcpy(closer, scan.closer, sizeof closer);
    scan.closer[0] = '\0';
    scan_stmt(text);
    scan_stmt(closer);
}

}  // namespace

void scan_expr(const char* text) {
    while (*text && str_is_space(static_cast<unsigned char>(*text))) ++text;
    std::string body(text);
    while (!body.empty() && str_is_space(static_cast<unsigned char>(body.back()))) body.pop_back();
    // Blank text appends nothing, not even an end-of-command code; scan_subscripts tells an empty
    // group by this.
    if (body.empty()) return;
    CodeBuffer raw{};
    codebuf_create(&raw);
    ExprScan s{&raw, 0, 0, nullptr};
    scan_items(s, body.c_str());
    if (s.depth != 0) error_compile("Missing ')'");
    if (!compile_failed) {
        scan_room(&raw, 2);
        codebuf_put_eoc(&raw);
        CodeBuffer done{};
        codebuf_create(&done);
        scan_ceval(&raw, &done);
        if (!compile_failed) {
            int32_t from = scan.code.used;
            // The 8 spare bytes also cover the end-of-command code put after the nodes are pushed.
            scan_room(&scan.code, done.used + 8);
            codebuf_put_bytes(&scan.code, done.bytes, done.used);
            if (s.calls) push_call_nodes(from, scan.code.used);
            codebuf_put_eoc(&scan.code);
        }
        codebuf_destroy(&done);
    }
    codebuf_destroy(&raw);
    scan.use_expr = false;
    // This has to run while body is alive, because do_text points into it.
    if (s.do_text) compile_do_form(s.do_text);
}
