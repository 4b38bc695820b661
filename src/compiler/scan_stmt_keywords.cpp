/*
 * Turns a statement that starts with a keyword into bytecode. scan_keyword picks the form by code:
 * statements with their own syntax go to a helper, and the rest become one opcode followed by the
 * scanned expression. Block openers raise scan.level and scan.block_id before emitting their
 * control code, and closers emit theirs before lowering level, so both are emitted at the same
 * level. SUB and FUNC go to scan_procedure, and stmt_end later undoes the scope, depth and level
 * it set up.
 */
#include <cstring>
#include <string>
#include <vector>

#include "compiler/keywords.h"
#include "compiler/scan.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"

namespace {

// block_id is only ever raised here, while level comes down again at the closer, so two blocks
// that follow each other at one level still get different ids.
void open_block(int code) {
    ++scan.level;
    ++scan.block_id;
    scan_emit_ctrl(code);
}

void set_closer(const char* word) { str_copy_cut(scan.closer, sizeof scan.closer, word); }

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t");
    // Text made of blanks only must leave here, because substr throws when its start is npos.
    if (b == std::string::npos) return std::string();
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Callers rule out a negative count first, since as a size_t it would become huge and be reported
// as over the limit. A count equal to the limit passes.
bool count_fits(size_t n) {
    if (n <= SCAN_COUNT_MAX) return true;
    error_compile("Paremeters limit: %d", SCAN_COUNT_MAX);
    return false;
}

// LOCAL a, b, ...
void stmt_local(const std::string& text) {
    std::vector<std::string> items;
    int n = scan_split(text.c_str(), items, ",", SCAN_LIST_MAX);
    if (n < 0 || !count_fits(n)) return;
    std::vector<int32_t> indexes;
    for (const std::string& item : items) {
        char name[SCAN_NAME_MAX + 1];
        scan_name(name, item.c_str(), SCAN_NAME_MAX);
        // Inside a routine the variable is named by scope and name, as emit_parameters does; at
        // the top level the bare name is used.
        std::string full = scan.proc_depth > 0 ? scan.scope + "/" + name : std::string(name);
        int32_t index = scan_var_index(full.c_str());
        if (index < 0) return;
        indexes.push_back(index);
    }
    scan_emit_byte(BC_CRV);
    scan_emit_byte(n);
    for (int32_t index : indexes) scan_emit_u32(static_cast<uint32_t>(index));
}

// EXIT [FOR|LOOP|SUB|FUNC]
void stmt_exit(const std::string& text) {
    // A plain EXIT keeps kind 0; a word that is not one of the four block kinds is refused before
    // anything is emitted.
    int kind = 0;
    if (!text.empty()) {
        kind = special_code(text.c_str());
        if (kind != BC_FORSEP && kind != BC_LOOPSEP && kind != BC_PROCSEP && kind != BC_FUNCSEP) {
            error_compile("Use EXIT [FOR|LOOP|SUB|FUNC]");
            return;
        }
    }
    scan_emit_byte(BC_EXIT);
    scan_emit_byte(kind);
}

// ON expr GOTO label, ... | ON expr GOSUB label, ...
void stmt_on(const std::string& text) {
    int kind = BC_GOTO;
    size_t at = text.find(" GOTO ");
    size_t word_length = 6;
    // GOTO at the very end has no blank after it, so it is matched separately. That way a missing
    // label list is told apart from a missing GOTO or GOSUB.
    if (at == std::string::npos && text.size() > 5 && text.compare(text.size() - 5, 5, " GOTO") == 0)
        at = text.size() - 5;
    if (at == std::string::npos) {
        kind = BC_GOSUB;
        word_length = 7;
        at = text.find(" GOSUB ");
        if (at == std::string::npos && text.size() > 6 && text.compare(text.size() - 6, 6, " GOSUB") == 0)
            at = text.size() - 6;
    }
    if (at == std::string::npos) {
        error_compile("ON WHAT?");
        return;
    }
    std::vector<std::string> items;
    // For "X GOTO" at is 1 and 1 + 6 passes the size 6, where substr would throw, so the list is
    // set empty. For "X GOTO 10, 20" the labels start at 7.
    std::string labels = at + word_length <= text.size() ? text.substr(at + word_length) : std::string();
    int n = scan_split(labels.c_str(), items, ",", SCAN_LIST_MAX);
    if (n < 0) return;
    if (n == 0) {
        error_compile(kind == BC_GOTO ? "ON x GOTO WHERE?" : "ON x GOSUB WHERE?");
        return;
    }
    if (!count_fits(n)) return;
    // The jump kind, the count and the label table come before the selecting expression, although
    // the source has the expression first; BC_EOC ends the expression.
    scan_emit_ctrl(BC_ONJMP);
    scan_emit_byte(kind);
    scan_emit_byte(n);
    for (const std::string& label : items) scan_emit_u32(static_cast<uint32_t>(scan_label_find(label.c_str())));
    scan_expr(text.substr(0, at).c_str());
    scan_emit_byte(BC_EOC);
}

// The loop variable of FOR: a plain variable, never an array element
int32_t for_variable(const std::string& part) {
    std::string name = trim(part);
    if (name.empty() || !str_is_letter(static_cast<unsigned char>(name[0]))) {
        error_compile("FOR: %s is not a variable", name.c_str());
        return -1;
    }
    if (name.find('(') != std::string::npos) {
        error_compile("FOR: %s is an array. Arrays are not allowed", name.c_str());
        return -1;
    }
    char cut[SCAN_NAME_MAX + 1];
    scan_name(cut, name.c_str(), SCAN_NAME_MAX);
    return scan_var_index(cut);
}

// FOR var = a TO b [STEP c] | FOR var IN expr
void stmt_for(const std::string& text) {
    set_closer("NEXT");
    open_block(BC_FOR);
    size_t equal = text.find('=');
    if (equal != std::string::npos) {
        int32_t index = for_variable(text.substr(0, equal));
        if (index < 0) return;
        scan_emit_code_u32(BC_VAR, static_cast<uint32_t>(index));
        scan_expr(text.c_str() + equal + 1);
        return;
    }
    size_t in = text.find(" IN ");
    if (in == std::string::npos) {
        error_compile("FOR: Missing '=' OR 'IN'");
        return;
    }
    int32_t index = for_variable(text.substr(0, in));
    if (index < 0) return;
    scan_emit_code_u32(BC_VAR, static_cast<uint32_t>(index));
    scan_emit_byte(BC_FORIN);
    scan_expr(text.c_str() + in + 4);
}

// RESTORE [label]; without a label the DATA list starts again from its first constant
void stmt_restore(const std::string& text) {
    scan_node_push_here();
    // UINT32_MAX is the operand that stands for no label.
    uint32_t label = text.empty() ? UINT32_MAX : static_cast<uint32_t>(scan_label_find(text.c_str()));
    scan_emit_code_u32(BC_RESTORE, label);
}

// END [code] at the top level; END of a SUB or FUNC body
void stmt_end(const std::string& text) {
    if (scan.proc_depth == 0) {
        scan_emit_byte(BC_END);
        scan_expr(text.c_str());
        return;
    }
    // Within a routine END emits a return and does not end the program, and its text is not used.
    // The steps undo scan_procedure: scope, depth and level go back by one, while block_id moves
    // on so that the code after the body has a new id.
    scan_scope_pop();
    scan_node_push_here();
    scan_emit_byte(BC_RET);
    --scan.proc_depth;
    --scan.level;
    ++scan.block_id;
}

// The condition of IF, ELIF, WHILE or UNTIL (a THEN may close it): it may not be empty.
void condition(const std::string& text) {
    std::string rest = trim(text);
    // THEN is cut off only to see whether anything is left; scan_expr still gets the full text. "X
    // THEN" leaves "X", "THEN" alone leaves nothing and is reported, and "ATHEN" is kept because
    // no blank precedes the word.
    if (rest.size() >= 4 && rest.compare(rest.size() - 4, 4, "THEN") == 0 &&
        (rest.size() == 4 || rest[rest.size() - 5] == ' '))
        rest = trim(rest.substr(0, rest.size() - 4));
    if (rest.empty()) return scan_missing_operand();
    scan_expr(text.c_str());
}

}  // namespace

void scan_keyword(int code, const char* word, const std::string& text) {
    switch (code) {
    case BC_SUB:
    case BC_FUNC:
        return scan_procedure(code, text.c_str(), false);
    case BC_LOCAL:
        return stmt_local(text);
    case BC_LABEL:
        return scan_label_define(scan_label_find(trim(text).c_str()));
    case BC_EXIT:
        return stmt_exit(text);
    case BC_OPTION:
        return scan_option(text.c_str());
    case BC_GOTO:
        // GOTO records a node before its opcode and adds the current block level after the label;
        // GOSUB does neither.
        scan_node_push_here();
        scan_emit_code_u32(BC_GOTO, static_cast<uint32_t>(scan_label_find(text.c_str())));
        return scan_emit_byte(static_cast<uint8_t>(scan.level));
    case BC_GOSUB:
        return scan_emit_code_u32(BC_GOSUB, static_cast<uint32_t>(scan_label_find(text.c_str())));
    case BC_IF:
        open_block(BC_IF);
        condition(text);
        return scan_emit_byte(BC_EOC);
    case BC_ON:
        return stmt_on(text);
    case BC_FOR:
        return stmt_for(text);
    case BC_WHILE:
        set_closer("WEND");
        open_block(BC_WHILE);
        return condition(text);
    case BC_REPEAT:
        open_block(BC_REPEAT);
        return scan_expr(text.c_str());
    case BC_ELSE:
        // ELSE and ELIF leave level alone, since they stay inside the block that IF opened.
        scan_emit_ctrl(code);
        return scan_expr(text.c_str());
    case BC_ELIF:
        scan_emit_ctrl(code);
        return condition(text);
    case BC_ENDIF:
    case BC_NEXT:
        scan_emit_ctrl(code);
        --scan.level;
        return;
    case BC_WEND:
        scan_emit_ctrl(code);
        --scan.level;
        return scan_expr(text.c_str());
    case BC_UNTIL:
        scan_emit_ctrl(code);
        --scan.level;
        return condition(text);
    case BC_THEN:
    case BC_TO:
    case BC_STEP:
    case BC_USE:
        return error_compile("%s: Wrong position", word);
    case BC_RESTORE:
        return stmt_restore(text);
    case BC_END:
        return stmt_end(text);
    case BC_DATA:
        return scan_data(text.c_str());
    }
    if (text.compare(0, 1, "#") == 0 && (code == BC_READ || code == BC_INPUT || code == BC_PRINT)) {
        // Without a file number the executor could not finish the statement.
        if (text.find_first_not_of(" \t", 1) == std::string::npos)
            return error_compile("%s #: Missing file number", word);
        // The file opcode replaces the plain one, and the text is passed on with its '#': "#1, A"
        // reaches scan_expr unchanged.
        scan_emit_byte(code == BC_READ ? BC_FILEREAD : code == BC_INPUT ? BC_FILEINPUT : BC_FILEPRINT);
        return scan_expr(text.c_str());
    }
    if (code == BC_LINE && text.compare(0, 6, "INPUT ") == 0) {
        scan_emit_byte(BC_LINEINPUT);
        return scan_expr(text.c_str() + 6);
    }
    scan_emit_byte(code);
    scan_expr(text.c_str());
}
