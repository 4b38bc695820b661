/*
 * Compiles one logical line into bytecode. The remark is cut off, then each statement up to a ':'
 * is judged by its first word and goes to a built-in procedure, an assignment, a keyword handler
 * or a call of the program's own routine. Assignments in all their forms are brought down to a
 * target followed by a value expression. Work stops as soon as compile_failed is set, so the steps
 * test it before they go on.
 */
#include <cstring>
#include <string>

#include "compiler/keywords.h"
#include "compiler/scan.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"

namespace {

enum AssignForm { FORM_NONE, FORM_PLAIN, FORM_PAREN, FORM_APPEND, FORM_INC, FORM_DEC, FORM_OP };

void emit_eoc() { scan_emit_byte(BC_EOC); }

// The rest of the line up to an apostrophe outside a string: a remark is never split or checked.
std::string without_remark(const char* text) {
    std::string line;
    bool in_string = false;
    for (const char* p = text; *p; ++p) {
        if (*p == '"') in_string = !in_string;
        if (*p == '\'' && !in_string) break;
        line += *p;
    }
    size_t b = line.find_first_not_of(" \t\r\n");
    size_t e = line.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : line.substr(b, e - b + 1);
}

// Looks only at the first characters, so the operator must stand at the very start and "+ =" is
// not a form. FORM_PAREN is not returned from here; compile_assignment sets it itself.
AssignForm assign_form(const std::string& text) {
    if (text.empty()) return FORM_NONE;
    if (text[0] == '=') return FORM_PLAIN;
    if (text.compare(0, 2, "<<") == 0) return FORM_APPEND;
    if (text.compare(0, 2, "++") == 0) return FORM_INC;
    if (text.compare(0, 2, "--") == 0) return FORM_DEC;
    if (text.size() > 1 && strchr("-+/\\*^%&|", text[0]) && text[1] == '=') return FORM_OP;
    return FORM_NONE;
}

// The position of the first '=' outside string literals, or npos
size_t find_equal(const std::string& text) {
    bool in_string = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"') in_string = !in_string;
        if (text[i] == '=' && !in_string) return i;
    }
    return std::string::npos;
}

void missing_equal() { error_compile("LET/CONST/APPEND: Missing '='"); }

// The position after the subscript groups that open the text, as in "(1)(2) += 3"; npos
// when a group is not closed.
size_t subscripts_end(const std::string& text) {
    int depth = 0;
    bool in_string = false;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') in_string = !in_string;
        if (!in_string && c == '(') ++depth;
        // In "(1)(2) += 3" the first group closes at 2 and another '(' follows at 3, so the scan
        // goes on; the second closes at 5 with '+' next, and 6 is returned.
        if (!in_string && c == ')' && --depth == 0) {
            size_t next = text.find_first_not_of(" \t", i + 1);
            if (next == std::string::npos || text[next] != '(') return i + 1;
            i = next;
            continue;
        }
        ++i;
    }
    return std::string::npos;
}

// The value of a p=, ++ or -- form: the target's own value, the operator and the operand.
std::string update_value(const std::string& self, AssignForm form, const std::string& text) {
    if (form == FORM_INC || form == FORM_DEC) return self + (form == FORM_INC ? "+1" : "-1");
    // For N with "-= 3" this takes the '-' and skips the '=', giving "N- 3".
    return self + text[0] + text.substr(2);
}

// The value after '=' must not be empty (the expression pass reports the missing operand).
void compile_value(const std::string& value) {
    if (value.find_first_not_of(" \t") == std::string::npos) return scan_missing_operand();
    scan_expr(value.c_str());
}

// name(subscripts) p= expr, ++, --, << expr: the subscripts are worked out once. The value
// of an update begins with a hidden variable that the assignment loads with the element.
void compile_element_update(int code, int32_t index, const std::string& groups, AssignForm form,
                            const std::string& text) {
    scan_emit_byte(form == FORM_APPEND ? BC_APPEND : code);
    scan_emit_code_u32(BC_VAR, static_cast<uint32_t>(index));
    scan_subscripts(groups.c_str());
    if (compile_failed) return;
    scan_emit_byte(BC_CMP);
    if (form == FORM_APPEND) {
        scan_emit_byte('=');
        return compile_value(text.substr(2));
    }
    scan_emit_byte(BC_CMP_UPDATE);
    scan_expr(update_value(SCAN_UPDATE_VAR, form, text).c_str());
}

// name = expr | name(subscripts) = expr | name << expr | name ++ | name -- | name p= expr,
// and the same forms on an element
void compile_assignment(int code, const std::string& name, const std::string& text) {
    AssignForm form = text.compare(0, 1, "(") == 0 ? FORM_PAREN : assign_form(text);
    size_t groups_end = form == FORM_PAREN ? subscripts_end(text) : std::string::npos;
    // An unclosed group skips this block and is dealt with by the parenthesis branch further down.
    if (groups_end != std::string::npos) {
        std::string rest = text.substr(groups_end);
        rest.erase(0, rest.find_first_not_of(" \t"));
        AssignForm update = assign_form(rest);
        // True for empty parentheses. In "() << 5" the first non-blank after '(' is the ')' at 1
        // and groups_end is 2, so the target is the whole variable and the form is compiled again
        // as a plain "<< 5".
        bool whole = text.find_first_not_of(" \t", 1) == groups_end - 1;
        if (update != FORM_NONE && update != FORM_PLAIN) {
            // A constant can only be given a value with '=', so update forms are refused here for
            // elements and below for plain names.
            if (code == BC_CONST) return missing_equal();
            if (whole) return compile_assignment(code, name, rest);
            int32_t index = scan_var_index(name.c_str());
            if (index < 0) return;
            return compile_element_update(code, index, text.substr(0, groups_end), update, rest);
        }
    }
    std::string value;
    switch (form) {
    case FORM_APPEND:
        value = text.substr(2);
        code = BC_APPEND;
        break;
    case FORM_INC:
    case FORM_DEC:
    case FORM_OP:
        // A plain name has no subscripts to repeat, so the update becomes an ordinary assignment:
        // N ++ is compiled as N = N+1.
        value = update_value(name, form, text);
        break;
    case FORM_PLAIN:
        value = text.substr(1);
        break;
    case FORM_PAREN:
        break;
    case FORM_NONE:
        return missing_equal();
    }
    // Whatever code the caller passed, an assignment other than CONST or append is emitted as LET.
    if (code != BC_CONST && code != BC_APPEND) code = BC_LET;
    if (code == BC_CONST && form != FORM_PLAIN && form != FORM_PAREN) return missing_equal();
    scan_emit_byte(code);
    int32_t index = scan_var_index(name.c_str());
    if (index < 0) return;
    scan_emit_code_u32(BC_VAR, static_cast<uint32_t>(index));
    if (form != FORM_PAREN) {
        scan_emit_byte(BC_CMP);
        scan_emit_byte('=');
        return compile_value(value);
    }
    size_t equal = find_equal(text);
    if (equal == std::string::npos) return missing_equal();
    size_t inner = text.find_first_not_of(" \t", 1);
    // "A() = B" assigns to the whole variable. Here scan_expr receives the text from the '=' on,
    // while the other branches emit that sign themselves and pass only the value.
    if (inner != std::string::npos && text[inner] == ')' && inner < equal) {
        if (text.find_first_not_of(" \t", equal + 1) == std::string::npos) return scan_missing_operand();
        scan_expr(text.c_str() + equal);
        return;
    }
    scan_subscripts(text.substr(0, equal).c_str());
    scan_emit_byte(BC_CMP);
    scan_emit_byte('=');
    compile_value(text.substr(equal + 1));
}

// name(args) as a statement: a call of the program's own SUB
void compile_call(const std::string& word, const std::string& text) {
    // The pre-scan has registered the routines of this file, so a call may stand before the body
    // it calls.
    int32_t routine = scan_routine_find(word.c_str());
    if (routine < 0) {
        error_compile("Unknown command: %s", word.empty() ? text.c_str() : word.c_str());
        return;
    }
    // The node has to be pushed first, so that its position is that of the call instruction.
    scan_node_push_here();
    scan_room(&scan.code, 12);
    codebuf_put_ctrl(&scan.code, BC_UDP, static_cast<uint32_t>(routine), 0);
    // The arguments come without parentheses of their own, as in MYSUB 1,2, because
    // compile_statement sends text opening with '(' to compile_assignment. The bytecode gets the
    // pair from here.
    scan_emit_byte(BC_LPR);
    scan_expr(text.c_str());
    scan_emit_byte(BC_RPR);
}

// name = expr after LET or CONST: the name may not be a keyword
static void compile_named_assignment(int code, const std::string& text) {
    std::string name;
    const char* rest = scan_word(text.c_str(), name);
    char buffer[SCAN_LINE_MAX + 2];
    str_copy_cut(buffer, sizeof buffer, name.c_str());
    // compile_statement has only checked LET or CONST itself, so the name after it is tested for
    // being a keyword here.
    if (keyword_code(buffer) >= 0) {
        error_compile("%s: is keyword (left side)", buffer);
        return;
    }
    compile_assignment(code, name, rest);
}

// LET name = expr
void compile_let(const std::string& text) { compile_named_assignment(BC_LET, text); }

// CONST name = expr
void compile_const(const std::string& text) { compile_named_assignment(BC_CONST, text); }

// DECLARE SUB name | DECLARE FUNC name
void compile_declare(const std::string& text) {
    std::string word;
    const char* rest = scan_word(text.c_str(), word);
    char buffer[SCAN_LINE_MAX + 2];
    str_copy_cut(buffer, sizeof buffer, word.c_str());
    int code = keyword_code(buffer);
    if (code != BC_SUB && code != BC_FUNC) {
        error_compile("Use DECLARE with SUB or FUNC keyword");
        return;
    }
    scan_procedure(code, rest, true);
}

// One statement: the first word decides. Returns false when the rest of the line is done.
bool compile_statement(const char*& p) {
    std::string word;
    p = scan_word(p, word);
    if (!word.empty() && str_is_digits(word.c_str())) {
        // A leading number is a label. "10 PRINT" defines 10 and goes on with PRINT, "10:" defines
        // it and moves to the next statement, and "10" alone ends the line.
        scan_label_define(scan_label_find(word.c_str()));
        p = scan_word(p, word);
        if (word.empty()) {
            if (*p != ':') return false;
            ++p;
            return true;
        }
    }
    // Tested before scan_stmt_text, which would report an open string or parenthesis in the words
    // of a remark. An apostrophe or '#' after a label arrives here as REM too.
    if (word == "REM") return false;
    std::string text;
    const char* stop = scan_stmt_text(p, ":", text);
    if (compile_failed) return false;
    // A one-line IF may have further statements after a ':', so scan_single_if gets the line from
    // here on and not just the text up to the first stop.
    const char* line_rest = p;
    p = stop;

    char buffer[SCAN_LINE_MAX + 2];
    str_copy_cut(buffer, sizeof buffer, word.c_str());
    int code = word.empty() ? -1 : keyword_code(buffer);
    if (code == BC_REM) return false;
    // Procedures are looked up only for words that are not keywords, so a keyword wins over a
    // procedure of the same name.
    int32_t proc = code < 0 && !word.empty() ? procedure_code(word.c_str()) : -1;
    if (proc >= 0) {
        scan_room(&scan.code, 8);
        codebuf_put_proc(&scan.code, proc);
        scan_expr(text.c_str());
    } else if (code == BC_LET) {
        compile_let(text);
    } else if (code == BC_DECLARE) {
        compile_declare(text);
    } else if (code >= 0 && assign_form(text) != FORM_NONE) {
        error_compile("%s: is keyword (left side)", buffer);
    } else if (code == BC_CONST) {
        compile_const(text);
    } else if (code < 0 && !word.empty() && (text.compare(0, 1, "(") == 0 || assign_form(text) != FORM_NONE)) {
        compile_assignment(BC_LET, word, text);
    } else if (code == BC_IF) {
        snprintf(scan.closer, sizeof scan.closer, "ENDIF");
        if (scan_single_if(line_rest)) return false;
        scan_keyword(code, buffer, text);
    } else if (code >= 0) {
        scan_keyword(code, buffer, text);
    } else {
        compile_call(word, text);
    }
    if (compile_failed || *p != ':') return false;
    // Written only between statements: "A=1:B=2" gets one after the first, and the last statement
    // of a line gets none here.
    emit_eoc();
    ++p;
    return true;
}

}  // namespace

void scan_stmt(const char* text) {
    if (compile_failed) return;
    std::string line = without_remark(text);
    // p points into line, so line must stay unchanged while the loop runs.
    const char* p = line.c_str();
    while (!compile_failed) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p || *p == '\'' || *p == '#') return;
        // Empty statements are skipped, so "::" and a leading ':' are accepted and emit nothing.
        if (*p == ':') {
            ++p;
            continue;
        }
        if (!compile_statement(p)) return;
    }
}
