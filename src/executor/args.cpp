/*
 * Reads the arguments of built-in routines straight from the bytecode, moving exec.pc forward as
 * it goes. Single-value readers evaluate one expression each, while the table readers gather a
 * whole list into ArgEntry records, which arg_list then converts according to a format string.
 * Errors are reported through run_state, so callers test it, or a null, zero or -1 result, before
 * using what they got. Values are either borrowed from variables or owned temporaries, and most of
 * the code keeps those two apart and the memory figures level. The last part skips expressions
 * unevaluated and evaluates USE expressions.
 */
#include "executor/args.h"

#include <cmath>
#include <cstdarg>
#include <cstring>

#include "compiler/keywords.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/numconv.h"

namespace {
// A copy of the text of v (numbers formatted) that leaves v itself unchanged.
char* text_copy_of(const Variant* v) {
    char buffer[REAL_TEXT_SIZE];
    switch (v->type) {
    case VT_STR:
        return tmp_text_copy(v->s ? v->s : "");
    case VT_INT:
        return tmp_text_copy(l2s(v->i, buffer));
    case VT_REAL:
        real_to_text(v->r, buffer);
        return tmp_text_copy(buffer);
    // Neither text nor number, so there is nothing to format: the error is raised and the caller
    // gets null.
    default:
        err_eval_is_array();
        return nullptr;
    }
}

// Decides whether an optional letter may take the argument. A misfit is no error: arg_list leaves
// the argument for the next letter.
bool letter_fits(char letter, const Variant* v) {
    switch (letter) {
    case 'i':
    case 'f':
        return value_is_number(v);
    case 's':
    case 't':
        return v->type == VT_STR;
    default:
        return false;
    }
}

// A T argument. The memory figures stay those of an S argument: its copy is counted while
// the ArgText lives, and while the table lives the evaluated text it took over counts twice
// (*settle gives that back once the table is released).
void text_in_place(ArgEntry& e, ArgText* out, int64_t* settle) {
    Variant* v = e.var;
    if (v->type == VT_STR && v->s) {
        const size_t n = strlen(v->s) + 1;
        out->counted = static_cast<int64_t>(n);
        out->length = n - 1;
        out->known = true;
        // A variable keeps its text, so out only points at it. The bytes a copy would have taken
        // are counted until the ArgText is destroyed.
        if (!(e.owned & 1)) {
            out->text = v->s;
            memmgr_count_held(out->counted);
            return;
        }
        // An evaluated text is taken over only when its block is exactly as large as a copy would
        // be; otherwise the copy below is made, so the figures come out the same.
        if (tmp_size(v->s) == n) {
            out->owned = v->s;
            out->text = v->s;
            out->counted = 0;
            // The block now belongs to out, so the entry must let go of it before the table is
            // released, or it would be freed twice.
            v->s = nullptr;
            value_reset(v);
            memmgr_count_held(static_cast<int64_t>(n));
            *settle += static_cast<int64_t>(n);
            return;
        }
        // Undoes what was set above for a text that could not be taken over: the copy made next is
        // a real block and needs no extra count.
        out->counted = 0;
        out->known = false;
    }
    out->owned = text_copy_of(v);
    out->text = out->owned;
}

void convert(char letter, ArgEntry& e, va_list* ap, const char* format, int64_t* settle) {
    // Setting bit 0x20 lower-cases the letter, so 'T' (0x54) and 't' (0x74) share a case. Required
    // or optional has already been settled by arg_list.
    switch (letter | 0x20) {
    case 't':
        text_in_place(e, va_arg(*ap, ArgText*), settle);
        break;
    case 'i':
        *va_arg(*ap, int32_t*) = value_as_int(e.var);
        break;
    case 'f':
        *va_arg(*ap, double*) = value_as_real(e.var);
        break;
    case 's':
        *va_arg(*ap, char**) = text_copy_of(e.var);
        break;
    case 'p':
        if (e.owned & 1) {
            // The pointer is stepped over although nothing is stored through it. The error raised
            // next ends the loop in arg_list.
            va_arg(*ap, Variant**);
            err_internal_syntax(EXEC_MODULE, 60);
        } else {
            *va_arg(*ap, Variant**) = e.var;
        }
        break;
    default:
        (void)format;
        break;
    }
}
}  // namespace

bool arg_missing() {
    uint8_t c = peek_byte();
    return c == BC_SEP || c == BC_EOC || c == BC_TLN;
}

bool arg_stuck(uint32_t before) {
    // An error raised by the evaluation itself keeps its own message. The result is then false, so
    // callers must test run_state as well.
    if (exec.pc != before || run_state) return false;
    error_runtime("PARAM COUNT ERROR @%d=%X", exec.pc, peek_byte());
    return true;
}

void arg_expr(Variant* v) {
    if (arg_missing()) {
        // Leaves v a valid empty value even when the argument is missing, so callers can drop it
        // without checking first.
        value_reset(v);
        err_internal_syntax(EXEC_MODULE, 61);
        return;
    }
    expr_evaluate(v);
}

namespace {
// The next argument's value read as a number by conv; 0 after an error.
template <typename T>
T arg_number(T (*conv)(const Variant*)) {
    // The temporary is dropped on both paths, but conv runs only if evaluation succeeded, so a
    // failed argument never adds a second error.
    Variant t;
    arg_expr(&t);
    T x = run_state ? T{} : conv(&t);
    value_drop(&t);
    return x;
}
}  // namespace

int32_t arg_int() { return arg_number(value_as_int); }
double arg_real() { return arg_number(value_as_real); }

void arg_text(Variant* v) {
    arg_expr(v);
    // Only numbers are turned into text. An array stays as it is, and the caller has to deal with
    // it.
    if (run_state == 0 && value_is_number(v)) value_to_text(v);
}

Variant* arg_var() {
    if (peek_byte() != BC_VAR) {
        err_internal_syntax(EXEC_MODULE, 62);
        return nullptr;
    }
    return fetch_var_ref();
}

Variant* arg_array_var() {
    if (arg_missing()) {
        err_internal_syntax(EXEC_MODULE, 63);
        return nullptr;
    }
    if (!next_is_var()) {
        if (run_state == 0) err_type_mismatch();
        return nullptr;
    }
    Variant* v = fetch_var_ref();
    // A variable that holds no array gives null without raising an error here, though its
    // reference has already been read from the code.
    return v && v->type == VT_ARRAY ? v : nullptr;
}

int arg_is_var() { return next_is_var(); }

int arg_separator() {
    if (peek_byte() != BC_SEP) {
        err_internal_syntax(EXEC_MODULE, 64);
        return 0;
    }
    // A separator takes two bytes, BC_SEP and then its character. The character is returned and pc
    // moves past both, even if it is not the one the caller wants.
    int c = exec.code[exec.pc + 1];
    exec.pc += 2;
    return c;
}

static void expect_separator(char wanted, int check) {
    int c = arg_separator();
    if (run_state == 0 && c != wanted) err_internal_missing_sep(EXEC_MODULE, check, wanted);
}

void arg_comma() { expect_separator(',', 65); }
void arg_semicolon() { expect_separator(';', 66); }
void arg_hash() { expect_separator('#', 67); }

namespace {
// The value of a point argument: a variable used in place or a temporary.
struct ArgValue {
    Variant temp;
    Variant* v = nullptr;
    bool owned = false;
    void read() {
        if (next_is_var()) {
            v = fetch_var_ref();
        } else {
            // Set before evaluating, so the destructor drops temp even when the evaluation fails.
            owned = true;
            v = &temp;
            arg_expr(&temp);
        }
    }
    ~ArgValue() {
        if (owned) value_drop(&temp);
    }
};

// Accepts a two-element array such as [10, 20] or two expressions, 10, 20. Both results start at
// 0, so an error before the first conversion leaves the point at 0, 0.
template <typename T, typename Conv>
void read_point(T* x, T* y, Conv conv) {
    *x = *y = 0;
    ArgValue a;
    a.read();
    if (!a.v || run_state) return;
    if (a.v->type == VT_ARRAY) {
        if (a.v->size != 2) {
            error_runtime("Parsing point: type mismatch!");
            return;
        }
        *x = conv(&a.v->a[0]);
        *y = conv(&a.v->a[1]);
        return;
    }
    *x = conv(a.v);
    arg_comma();
    if (run_state) return;
    Variant t;
    arg_expr(&t);
    if (run_state == 0) *y = conv(&t);
    value_drop(&t);
}

// Accepts nested pairs or a flat list: [[1,2],[3,4]] and [1,2,3,4] both give two points. The first
// element decides which form is expected. The caller frees *out with TMP_FREE; whenever 0 is
// returned, *out is null.
template <typename P, typename Conv>
int32_t read_polyline(P** out, Conv conv) {
    *out = nullptr;
    ArgValue a;
    if (next_is_var()) {
        a.v = arg_array_var();
    } else {
        a.owned = true;
        a.v = &a.temp;
        arg_expr(&a.temp);
    }
    // An empty array or a variable without an array gives no points and raises no error here.
    if (!a.v || run_state || a.v->type != VT_ARRAY || a.v->size == 0) return 0;
    const Variant* e = a.v->a;
    int32_t n = a.v->size;
    int32_t count;
    P* points;
    if (e[0].type == VT_ARRAY) {
        if (e[0].size != 2) {
            err_polyline(-1, 1);
            return 0;
        }
        count = n;
        points = static_cast<P*>(TMP_ALLOC(sizeof(P) * static_cast<size_t>(count)));
        for (int32_t i = 0; i < n; ++i) {
            // Each later element is checked before its a[0] and a[1] are read: 3 reports one that
            // is no array, 4 one that has not exactly two members. The index i tells which element
            // it was.
            int info = e[i].type != VT_ARRAY ? 3 : e[i].size != 2 ? 4 : 0;
            if (info) {
                TMP_FREE(points);
                err_polyline(i, info);
                return 0;
            }
            points[i].x = conv(&e[i].a[0]);
            points[i].y = conv(&e[i].a[1]);
        }
    } else {
        // A flat list pairs its values, so n = 5 would leave an x without its y.
        if (n % 2) {
            err_polyline(-1, 2);
            return 0;
        }
        count = n / 2;
        points = static_cast<P*>(TMP_ALLOC(sizeof(P) * static_cast<size_t>(count)));
        for (int32_t i = 0; i < count; ++i) {
            points[i].x = conv(&e[2 * i]);
            points[i].y = conv(&e[2 * i + 1]);
        }
    }
    // A conversion may have raised an error on the way, so the block is freed here instead of
    // being handed over half valid.
    if (run_state) {
        TMP_FREE(points);
        return 0;
    }
    *out = points;
    return count;
}

double as_real(const Variant* v) { return value_as_real(v); }
int32_t as_int(const Variant* v) { return value_as_int(v); }
}  // namespace

ArgPoint arg_point() {
    ArgPoint p;
    read_point(&p.x, &p.y, as_real);
    return p;
}

ArgIntPoint arg_int_point() {
    ArgIntPoint p;
    read_point(&p.x, &p.y, as_int);
    return p;
}

int32_t arg_polyline(ArgPoint** out) { return read_polyline(out, as_real); }
int32_t arg_int_polyline(ArgIntPoint** out) { return read_polyline(out, as_int); }

namespace {
// How the array-element entries of an argument table were found, so that they can be found
// again when a later argument ran user code that may have moved them. Taken only when needed.
struct ElementPaths {
    // Stays null until the first array element turns up, so lists without one cost no allocation.
    RefPath* paths;    // one per table entry; depth 0 for entries that are not elements
    uint32_t calls;    // user-routine calls when the table was started
    ~ElementPaths() {
        if (paths) TMP_FREE(paths);
    }
    // Must run right after the entry's reference was fetched, since it records the most recent
    // reference.
    void keep(int index) {
        if (!last_ref_was_element()) {
            if (paths) paths[index].depth = 0;
            return;
        }
        if (!paths) {
            // Sized for the largest table at once, so the index of an entry also fits after
            // TableRoom has grown.
            paths = static_cast<RefPath*>(TMP_ALLOC(sizeof(RefPath) * ARG_TABLE_MAX));
            for (int i = 0; i < ARG_TABLE_MAX; ++i) paths[i].depth = 0;
        }
        last_ref_save(&paths[index]);
    }
    // False after an error: an element has gone.
    bool refresh(ArgEntry* table, int count) {
        // With no element recorded, or no user routine called since the table was started, the
        // pointers still hold and nothing is looked up again.
        if (!paths || calls == exec.call_count) return true;
        for (int i = 0; i < count; ++i) {
            if (table[i].owned & 1 || paths[i].depth == 0) continue;
            table[i].var = refetch_ref(&paths[i]);
            if (!table[i].var) return false;
        }
        return true;
    }
};
}  // namespace

namespace {
constexpr size_t TABLE_BYTES = ARG_TABLE_BYTES;

// The entries of one argument list. Short lists stay in the caller's frame; the memory
// figures count the whole table all the same, as if every list had a block of its own.
struct TableRoom {
    ArgEntry* entries;  // local, or a block of ARG_TABLE_MAX entries
    ArgEntry* local;    // the caller's LOCAL_ENTRIES entries, or null
    int cap;
    static constexpr int LOCAL_ENTRIES = 16;

    bool on_heap() const { return entries != local; }
    // Room for one more entry after count; false when the table is full.
    bool fit(int count) {
        if (count < cap) return true;
        // A list begun on the heap has this capacity from the start, so it never moves; a local
        // one moves once, at its 17th entry. The 257th entry is refused.
        if (cap >= ARG_TABLE_MAX) return false;
        // The local table was counted as if it were a block. That count is given back before a
        // real block takes its place.
        memmgr_count_held(-static_cast<int64_t>(TABLE_BYTES));
        auto* heap = static_cast<ArgEntry*>(TMP_ALLOC(TABLE_BYTES));
        // The entries move as raw bytes, ownership bits included. The local ones are not released,
        // since each value now belongs to its copy.
        memcpy(static_cast<void*>(heap), entries, sizeof(ArgEntry) * static_cast<size_t>(count));
        entries = heap;
        cap = ARG_TABLE_MAX;
        return true;
    }
};

void table_release(TableRoom* room, int count) {
    for (int i = 0; i < count; ++i)
        if (room->entries[i].owned & 1) exec_value_delete(room->entries[i].var);
    if (room->on_heap()) TMP_FREE(room->entries);
    else memmgr_count_held(-static_cast<int64_t>(TABLE_BYTES));
}

// Reads entries until a code that ends the list, which is left unread for the caller. Returns
// their number, or -1 after an error, in which case the table has already been released and must
// not be touched again.
int table_fill(TableRoom* room, const char* allowed) {
    if (!allowed) allowed = ",";
    int count = 0;
    uint8_t last_sep = 0;
    ElementPaths elements{nullptr, exec.call_count};
    for (;;) {
        uint8_t c = peek_byte();
        if (c == BC_TLN || c == BC_RPR || c == BC_EOC || c == BC_USE || exec.pc >= exec.code_size) break;
        // A keyword that ends expressions (FILLED, AS, TO ...) ends the list for the caller to read.
        if (c != BC_SEP && is_expr_terminator(c)) break;
        if (c == BC_SEP) {
            uint8_t ch = exec.code[exec.pc + 1];
            exec.pc += 2;
            last_sep = ch;
            if (ch && strchr(allowed, ch)) {
                // With "a; b" and ';' allowed, the entry for a gets ';' as sep_after, and b, if a
                // variable, gets it as sep_before. A separator ahead of the first entry is kept
                // only in last_sep.
                if (count > 0) room->entries[count - 1].sep_after = ch;
                continue;
            }
            table_release(room, count);
            if (strlen(allowed) > 1) err_no_separator(allowed);
            else err_internal_missing_sep(EXEC_MODULE, 68, ',');
            return -1;
        }
        if (!room->fit(count)) {
            table_release(room, count);
            err_params_format("argument table");
            return -1;
        }
        // Taken after fit, which may have moved the entries to another block.
        ArgEntry& e = room->entries[count];
        e.sep_after = 0;
        if (next_is_var()) {
            e.var = fetch_var_ref();
            e.owned = 0;
            e.sep_before = last_sep;
            if (!e.var) {
                table_release(room, count);
                return -1;
            }
            elements.keep(count);
        } else {
            if (run_state) {
                table_release(room, count);
                return -1;
            }
            e.var = exec_value_new();
            e.owned = 1;
            e.sep_before = 0;
            const uint32_t before = exec.pc;
            expr_evaluate(e.var);
            if (run_state || arg_stuck(before)) {
                // The new entry is not in count yet but already owns a value, hence count + 1.
                table_release(room, count + 1);
                return -1;
            }
        }
        ++count;
    }
    // Done once the whole list is read: in a(1), f(2) the routine f may resize a after its element
    // was found.
    if (!elements.refresh(room->entries, count)) {
        table_release(room, count);
        return -1;
    }
    return count;
}
}  // namespace

int arg_table(ArgEntry** out, const char* allowed) {
    // The table outlives this call, so it starts on the heap. On success, even with a count of 0,
    // the caller passes it to arg_table_free; on -1, *out is left unchanged.
    TableRoom room{static_cast<ArgEntry*>(TMP_ALLOC(TABLE_BYTES)), nullptr, ARG_TABLE_MAX};
    int count = table_fill(&room, allowed);
    if (count >= 0) *out = room.entries;
    return count;
}

void arg_table_free(ArgEntry* table, int count) {
    if (!table) return;
    for (int i = 0; i < count; ++i)
        if (table[i].owned & 1) exec_value_delete(table[i].var);
    TMP_FREE(table);
}

ArgText::~ArgText() {
    if (owned) TMP_FREE(owned);
    if (counted) memmgr_count_held(-counted);
}

// The message shows the argument list as the function's description writes it: a text read
// in place (T) is a text (S) to the user.
static void list_format_error(const char* format) {
    // Holds at most 31 letters of the format; a longer one is cut in the message.
    char shown[32];
    size_t n = 0;
    for (; format[n] && n + 1 < sizeof shown; ++n)
        shown[n] = format[n] == 'T' ? 'S' : format[n] == 't' ? 's' : format[n];
    shown[n] = 0;
    err_params_format(shown);
}

int arg_list(const char* format, ...) {
    ArgEntry local[TableRoom::LOCAL_ENTRIES];
    // Counted before the table is filled, because fit and table_release both give this amount back
    // for a local table.
    memmgr_count_held(static_cast<int64_t>(TABLE_BYTES));
    TableRoom room{local, local, TableRoom::LOCAL_ENTRIES};
    int count = table_fill(&room, nullptr);
    if (count < 0) return -1;
    ArgEntry* table = room.entries;
    int required = 0;
    for (const char* f = format; *f; ++f)
        if (strchr("IFSTP", *f)) ++required;
    va_list ap;
    va_start(ap, format);
    int spare = count - required;  // arguments the optional letters may take
    int64_t settle = 0;
    int a = 0;
    if (required > count) {
        list_format_error(format);
    } else {
        for (const char* f = format; *f && run_state == 0; ++f) {
            char letter = *f;
            if (strchr("IFSTP", letter)) {
                if (a >= count) {
                    list_format_error(format);
                    break;
                }
                convert(letter, table[a++], &ap, format, &settle);
            } else if (strchr("ifstp", letter)) {
                if (spare > 0 && a < count && letter_fits(letter, table[a].var)) {
                    convert(letter, table[a++], &ap, format, &settle);
                    --spare;
                } else {
                    // Steps over the pointer of an optional letter that got nothing, so later
                    // letters find their own. Its target keeps the value the caller gave it.
                    va_arg(ap, void*);
                }
            }
        }
    }
    va_end(ap);
    table_release(&room, count);
    // Only now, with the table gone, is the double count of texts taken over by T arguments given
    // back.
    memmgr_count_held(-settle);
    return run_state ? -1 : count;
}

// Moves pc past one expression without evaluating it. For f(a,b),c it passes the comma inside the
// parentheses and stops at the one before c.
void arg_skip_expr() {
    int depth = 0;
    for (;;) {
        if (exec.pc >= exec.code_size) return;
        uint8_t c = exec.code[exec.pc];
        if (c == BC_EOC || c == BC_TLN || c == BC_USE) {
            // The statement ended with a parenthesis still open.
            if (depth > 0) error_runtime("Block error!");
            return;
        }
        switch (c) {
        case BC_I32:
        case BC_VAR:
        case BC_BIF:
            // Steps cover the code byte and its operand: 5 is one byte plus four, 9 is one plus
            // eight.
            exec.pc += 5;
            break;
        case BC_R64:
        case BC_UDF:
        case BC_EXF:
            exec.pc += 9;
            break;
        case BC_STR:
            // The four-byte length is followed by the characters, so a text of 3 moves pc by 5 + 3
            // = 8.
            exec.pc += 5 + static_cast<uint32_t>(peek_int(exec.pc + 1));
            break;
        case BC_LOG:
        case BC_CMP:
        case BC_ADD:
        case BC_MUL:
        case BC_POW:
        case BC_UNR:
            exec.pc += 2;
            break;
        case BC_SEP:
            if (depth == 0) return;
            exec.pc += 2;
            break;
        case BC_LPR:
            ++depth;
            exec.pc += 1;
            break;
        case BC_RPR:
            if (depth == 0) return;
            --depth;
            exec.pc += 1;
            break;
        default:
            // Inside parentheses such a keyword does not end the expression and is passed as a
            // single byte.
            if (depth == 0 && is_expr_terminator(c)) return;
            exec.pc += 1;
            break;
        }
    }
}

namespace {
// Gives the system variable at index the value of v (v is released) and returns the saved one.
Variant use_bind(int index, Variant* v) {
    Variant* slot = exec.vars[index];
    Variant saved = *slot;
    value_reset(slot);
    value_move(slot, v);
    return saved;
}

// Drops the value lent to the slot, then copies the saved one back as it is. The slot owns it
// again, so the caller must not drop saved.
void use_restore(int index, Variant* saved) {
    Variant* slot = exec.vars[index];
    value_drop(slot);
    *slot = *saved;
}

constexpr int USE_X = 14, USE_Y = 15, USE_Z = 16;
}  // namespace

// v goes in as the argument and comes back as the result. pc is left wherever the evaluation ends,
// so a caller that has to continue elsewhere must save it. The slot is restored even after an
// error.
void use_expr_1(Variant* v, uint32_t use_pc) {
    Variant sx = use_bind(USE_X, v);
    exec.pc = use_pc;
    expr_evaluate(v);
    use_restore(USE_X, &sx);
}

// Only v receives the result; the value of w is moved into its slot and dropped on restoring.
void use_expr_2(Variant* v, Variant* w, uint32_t use_pc) {
    Variant sx = use_bind(USE_X, v);
    Variant sy = use_bind(USE_Y, w);
    exec.pc = use_pc;
    expr_evaluate(v);
    use_restore(USE_Y, &sy);
    use_restore(USE_X, &sx);
}

void use_expr_3(Variant* v, Variant* w, Variant* z, uint32_t use_pc) {
    Variant sx = use_bind(USE_X, v);
    Variant sy = use_bind(USE_Y, w);
    Variant sz = use_bind(USE_Z, z);
    exec.pc = use_pc;
    expr_evaluate(v);
    use_restore(USE_Z, &sz);
    use_restore(USE_Y, &sy);
    use_restore(USE_X, &sx);
}

int32_t int_clamp(double x, int32_t low, int32_t high) {
    double r = std::round(x);
    // Written as a negation so that NaN, which fails every comparison, gives low. Both limits are
    // tested before the cast, since converting an out-of-range double is undefined. Halves round
    // away from zero: with limits 0 and 255, 2.5 gives 3 and 300.4 gives 255.
    if (!(r >= low)) return low;
    if (r > high) return high;
    return static_cast<int32_t>(r);
}
