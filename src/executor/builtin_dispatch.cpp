#include "compiler/keywords.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_handlers.h"
#include "executor/exec_state.h"
#include "executor/text_piece.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

namespace {
// How the evaluator hands a function its arguments, and the type its result starts with.
enum class Form : uint8_t {
    One,        // '(' expression ')'
    List,       // '(' the handler reads its list; then ',' or ')' is consumed
    ListOpen,   // '(' the handler reads its list; a closing ')' is consumed if present
    Bare,       // no parentheses, no argument
    BareReal0,  // no parentheses; the handler gets the real 0
    BareInt0,   // no parentheses; the handler gets the integer 0
};
enum class Preset : uint8_t { Handler, Text, Int, Real };
enum class ListEnd : uint8_t { Paren, Separator };

struct FunctionGroup {
    int32_t first, last;
    Form form;
    Preset preset;
    ListEnd end;  // the message when a List form is not closed
};

constexpr FunctionGroup FUNCTION_GROUPS[] = {
    {512, 513, Form::One, Preset::Handler, ListEnd::Paren},
    {620, 626, Form::One, Preset::Handler, ListEnd::Paren},
    {514, 526, Form::One, Preset::Text, ListEnd::Paren},
    {631, 631, Form::One, Preset::Text, ListEnd::Paren},
    {527, 537, Form::List, Preset::Text, ListEnd::Paren},
    {632, 633, Form::List, Preset::Text, ListEnd::Paren},
    {635, 636, Form::List, Preset::Text, ListEnd::Paren},
    {538, 540, Form::Bare, Preset::Handler, ListEnd::Paren},
    {541, 549, Form::List, Preset::Int, ListEnd::Separator},
    {629, 630, Form::List, Preset::Int, ListEnd::Separator},
    {550, 552, Form::List, Preset::Real, ListEnd::Separator},
    {553, 578, Form::One, Preset::Real, ListEnd::Paren},
    {579, 584, Form::One, Preset::Int, ListEnd::Paren},
    {585, 585, Form::BareReal0, Preset::Real, ListEnd::Paren},
    {627, 628, Form::BareReal0, Preset::Real, ListEnd::Paren},
    {586, 613, Form::ListOpen, Preset::Handler, ListEnd::Paren},
    {619, 619, Form::ListOpen, Preset::Handler, ListEnd::Paren},
    {614, 614, Form::Bare, Preset::Int, ListEnd::Paren},
    {615, 618, Form::BareInt0, Preset::Int, ListEnd::Paren},
};

struct BuiltinTables {
    BuiltinFunction functions[BIF_LAST - BIF_FIRST + 1];    // by code - BIF_FIRST
    BuiltinProcedure procedures[BIP_LAST - BIP_FIRST + 1];  // by code - BIP_FIRST
    StatementHandler statements[256];                       // by statement code
    TextMatcher like;                                       // the LIKE operator's matcher
    const FunctionGroup* groups[BIF_LAST - BIF_FIRST + 1];  // by code - BIF_FIRST
    bool registered;
};
BuiltinTables tables;

const FunctionGroup* group_of(int32_t code) {
    if (code < BIF_FIRST || code > BIF_LAST) return nullptr;
    const FunctionGroup*& g = tables.groups[code - BIF_FIRST];
    if (!g)
        for (const FunctionGroup& candidate : FUNCTION_GROUPS)
            if (code >= candidate.first && code <= candidate.last) g = &candidate;
    return g;
}

// A text result starts as the empty text without a block of its own: nearly every handler
// writes its result, and the block is made afterwards only for those that leave it as it
// is. The byte such a block holds is counted meanwhile, so memory figures stay the same.
void preset_text(Variant* result) {
    if (result->type == VT_STR || result->type == VT_ARRAY) value_release(result);
    result->type = VT_STR;
    result->konst = 0;
    result->dims = 0;
    result->size = 1;
    result->s = nullptr;
    memmgr_count_held(1);
}

void settle_text(Variant* result, Preset p) {
    if (p != Preset::Text) return;
    memmgr_count_held(-1);
    if (result->type == VT_STR && !result->s) value_empty_text(result);
}

void preset(Variant* result, Preset p) {
    switch (p) {
    case Preset::Text:
        preset_text(result);
        break;
    case Preset::Real:
        value_put_real(result, 0);
        break;
    default:
        value_put_int(result, 0);
        break;
    }
}

bool open_paren() {
    if (peek_byte() != BC_LPR) {
        err_missing_lpr();
        return false;
    }
    exec.pc += 1;
    return true;
}

// ASC of a text piece reads the piece where it is, without a value for the argument.
bool asc_of_piece(Variant* result) {
    uint32_t end;
    const PieceKind kind = text_piece_argument_at(exec.pc, &end);
    TextPiece piece;
    if (kind == PieceKind::None || !text_piece_take(kind, nullptr, &piece)) return false;
    if (run_state) return true;
    memmgr_count_transient(piece.held);
    value_put_int(result, piece.text.empty() ? 0 : static_cast<unsigned char>(piece.text[0]));
    exec.pc = end + 1;
    return true;
}

// EOF(#n), SEEK(#n), LOF(#n): the '#' that marks a file number in statements may stand here too.
void skip_file_hash(int32_t code) {
    if (code != BC_F_EOF && code != BC_F_SEEK && code != BC_F_LOF) return;
    if (peek_byte() == BC_SEP && exec.code[exec.pc + 1] == '#') exec.pc += 2;
}

void call_one(BuiltinFunction fn, int32_t code, Variant* result, Preset p) {
    if (!open_paren()) return;
    if (code == BC_F_ASC && asc_of_piece(result)) return;
    skip_file_hash(code);
    Variant arg;
    value_reset(&arg);
    expr_evaluate(&arg);
    if (run_state == 0) {
        preset(result, p);
        fn(code, &arg, result);
        settle_text(result, p);
    }
    value_drop(&arg);
    if (run_state) return;
    if (peek_byte() != BC_RPR) {
        err_internal_missing_rpr(EXEC_MODULE, 30);
        return;
    }
    exec.pc += 1;
}

void call_list(BuiltinFunction fn, const FunctionGroup& g, int32_t code, Variant* result) {
    if (!open_paren()) return;
    preset(result, g.preset);
    fn(code, nullptr, result);
    settle_text(result, g.preset);
    if (run_state) return;
    uint8_t c = peek_byte();
    if (g.form == Form::ListOpen) {
        if (c == BC_RPR) exec.pc += 1;
        return;
    }
    if (c == BC_RPR) {
        exec.pc += 1;
    } else if (c == BC_SEP) {
        exec.pc += 2;
    } else if (g.end == ListEnd::Paren) {
        err_internal_missing_rpr(EXEC_MODULE, 31);
    } else {
        err_missing_sep_or_paren();
    }
}

void call_bare(BuiltinFunction fn, const FunctionGroup& g, int32_t code, Variant* result) {
    Variant arg;
    value_reset(&arg);
    if (g.form == Form::BareReal0) value_put_real(&arg, 0);
    preset(result, g.preset);
    fn(code, g.form == Form::Bare ? nullptr : &arg, result);
    settle_text(result, g.preset);
}

void unsupported_function(int32_t code) {
    error_runtime("Unsupported buildin function call %ld, please report this bug", static_cast<long>(code));
}
}  // namespace

void builtin_add_function(int32_t code, BuiltinFunction handler) {
    if (code >= BIF_FIRST && code <= BIF_LAST) tables.functions[code - BIF_FIRST] = handler;
}

void builtin_add_procedure(int32_t code, BuiltinProcedure handler) {
    if (code >= BIP_FIRST && code <= BIP_LAST) tables.procedures[code - BIP_FIRST] = handler;
}

void exec_add_statement(uint8_t code, StatementHandler handler) { tables.statements[code] = handler; }

void builtin_set_like_matcher(TextMatcher matcher) { tables.like = matcher; }
TextMatcher builtin_like_matcher() { return tables.like; }

void builtin_register_all() {
    if (tables.registered) return;
    tables.registered = true;
#define VN_CALL_REGISTRAR(name) name();
    VN_BUILTIN_REGISTRARS(VN_CALL_REGISTRAR)
#undef VN_CALL_REGISTRAR
}

void builtin_call_function(int32_t code, Variant* result) {
    const FunctionGroup* g = group_of(code);
    BuiltinFunction fn = g ? tables.functions[code - BIF_FIRST] : nullptr;
    if (!fn) {
        unsupported_function(code);
        return;
    }
    switch (g->form) {
    case Form::One:
        call_one(fn, code, result, g->preset);
        break;
    case Form::List:
    case Form::ListOpen:
        call_list(fn, *g, code, result);
        break;
    default:
        call_bare(fn, *g, code, result);
        break;
    }
}

void builtin_procedure(int32_t code) {
    BuiltinProcedure fn = code >= BIP_FIRST && code <= BIP_LAST ? tables.procedures[code - BIP_FIRST] : nullptr;
    if (!fn) {
        error_runtime("Unsupported buildin procedure call %ld, please report this bug", static_cast<long>(code));
        return;
    }
    fn(code);
}

void exec_hooked_statement(uint8_t code) {
    if (StatementHandler fn = tables.statements[code]) fn();
    else exec_bad_code(exec.pc - 1, code);
}
