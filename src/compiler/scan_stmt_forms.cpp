/*
 * Compiles routine headers and the one-line IF. Both forms rewrite part of their text and hand it
 * back to scan_stmt, so the body of a short function and the branches of an IF are compiled like
 * ordinary statements. They share the scan state: level and block_id are raised before the code
 * they cover is emitted. scan_single_if lowers level again itself, while a routine's level stays
 * raised until its END reaches stmt_end.
 */
#include <cstring>
#include <string>
#include <vector>

#include "compiler/keywords.h"
#include "compiler/scan.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string skip_blanks(const std::string& s, size_t from = 0) {
    while (from < s.size() && is_blank(s[from])) ++from;
    return s.substr(from);
}

// Only the first character is tested: "100" becomes "GOTO 100", and an empty part comes back as it
// is.
std::string jump_if_number(const std::string& part) {
    if (!part.empty() && str_is_digit(static_cast<unsigned char>(part[0]))) return "GOTO " + part;
    return part;
}

// The parameter list of a SUB or FUNC header: flags and variable of each parameter
void emit_parameters(const std::string& header) {
    std::vector<std::string> items;
    int n = scan_split_params(header.c_str(), items, "()", ",", SCAN_LIST_MAX);
    if (n < 0) return;
    if (n > SCAN_COUNT_MAX) {
        error_compile("Paremeters limit: %d", SCAN_COUNT_MAX);
        return;
    }
    // Flags and indexes are collected before any byte is emitted, so an empty name leaves no
    // half-written BC_PARAM record.
    std::vector<uint8_t> flags;
    std::vector<int32_t> indexes;
    for (const std::string& item : items) {
        std::string text = skip_blanks(item);
        // Bit 0 marks a parameter written with parentheses, 0x80 one marked BYREF or @: "BYREF
        // A()" gives 0x81, "@A" gives 0x80.
        uint8_t flag = text.find('(') != std::string::npos ? 1 : 0;
        if (text.compare(0, 6, "BYREF ") == 0) {
            flag |= 0x80;
            text = text.substr(6);
        } else if (!text.empty() && text[0] == '@') {
            flag |= 0x80;
            text = text.substr(1);
        }
        char name[SCAN_NAME_MAX + 1];
        scan_name(name, text.c_str(), SCAN_NAME_MAX);
        if (!name[0]) {
            error_compile("'Empty' parameters are not allowed");
            return;
        }
        int32_t index = scan_var_index((scan.scope + "/" + name).c_str());
        if (index < 0) return;
        flags.push_back(flag);
        indexes.push_back(index);
    }
    scan_emit_byte(BC_PARAM);
    scan_emit_byte(n);
    for (size_t i = 0; i < flags.size(); ++i) {
        scan_emit_byte(flags[i]);
        scan_emit_u32(static_cast<uint32_t>(indexes[i]));
    }
}

}  // namespace

// SUB name[(params)] | FUNC name[(params)] [= expr] | DEF as FUNC; declaration after DECLARE
void scan_procedure(int code, const char* text, bool declaration) {
    std::string all(text);
    size_t equal = all.find('=');
    std::string header = equal == std::string::npos ? all : all.substr(0, equal);
    size_t paren = header.find('(');
    char name[SCAN_NAME_MAX + 1];
    scan_name(name, header.substr(0, paren).c_str(), SCAN_NAME_MAX);
    if (declaration) {
        if (scan_routine_address(name) == -1) scan_routine_add(name);
        return;
    }
    if (scan_routine_address(name) != -1) {
        error_compile("The SUB/FUNC %s is already defined", name);
        return;
    }
    int32_t routine = scan_routine_define(name);
    if (routine < 0) {
        if (scan_routine_add(name) < 0) return;
        routine = scan_routine_define(name);
    }
    scan_room(&scan.code, 12);
    // This GOTO has the shape scan_keyword gives it: opcode, 32-bit operand, level byte. The
    // operand is 0 because the end of the body is not known yet.
    codebuf_put_code_u32(&scan.code, BC_GOTO, 0);
    scan_emit_byte(0);
    ++scan.level;
    ++scan.block_id;
    scan_node_push_here();
    scan_emit_byte(code == BC_FUNC ? BC_FUNC : BC_SUB);
    scan_scope_push(name);
    // stmt_end pops a scope whenever proc_depth is above 0, so the depth is raised only when no
    // compile error is flagged.
    if (!compile_failed) ++scan.proc_depth;
    if (code == BC_FUNC) scan.routines[routine].result_var = scan_var_index((scan.scope + "/" + name).c_str());
    if (paren != std::string::npos)
        emit_parameters(header);
    else
        emit_parameters("()");
    if (compile_failed) return;
    scan_emit_byte(BC_EOC);
    if (code != BC_FUNC || equal == std::string::npos) return;
    std::string body = skip_blanks(all, equal + 1);
    if (body.empty()) {
        error_compile("FUNC/DEF it has an '=' on declaration, but I didn't found the body!");
        return;
    }
    // "SQ(X)=X*X" is compiled as "SQ=X*X:END": the value is assigned to the function's own name,
    // and END closes the routine.
    scan_stmt((std::string(name) + "=" + body + ":END").c_str());
}

// IF cond THEN stmts [ELSE stmts] on one line; returns 0 for a block IF
int scan_single_if(const char* text) {
    std::string all(text);
    size_t then = all.size() > 1 ? all.find(" THEN ", 1) : std::string::npos;
    if (then == std::string::npos) return 0;
    std::string condition = skip_blanks(all.substr(0, then));
    std::string rest = skip_blanks(all, then + 6);
    // Nothing or a colon after THEN means a block IF; 0 is returned before level changes or a byte
    // is emitted.
    if (rest.empty() || rest[0] == ':') return 0;
    ++scan.level;
    ++scan.block_id;
    scan_emit_ctrl(BC_IF);
    scan_expr(condition.c_str());
    scan_emit_byte(BC_EOC);
    std::string part = jump_if_number(rest);
    for (size_t at = part.find("ELSE", 1); at != std::string::npos; at = part.find("ELSE", at + 1)) {
        // Blanks are required on both sides, so ELSE inside a longer word is passed over. "PRINT 1
        // ELSE 100" splits at 8 into "PRINT 1 " and "ELSE:GOTO 100".
        if (!is_blank(part[at - 1]) || at + 4 >= part.size() || !is_blank(part[at + 4])) continue;
        scan_stmt(part.substr(0, at).c_str());
        scan_emit_byte(BC_EOC);
        part = "ELSE:" + jump_if_number(skip_blanks(part, at + 4));
        break;
    }
    scan_stmt(part.c_str());
    scan_emit_byte(BC_EOC);
    scan_emit_ctrl(BC_ENDIF);
    --scan.level;
    return 1;
}
