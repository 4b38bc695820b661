/*
 * Carries out the printing statements and COLOR. One loop in stmt_print serves console, file, log
 * and string output: open_target reads the head of the statement and fills a PrintTarget, then
 * items are evaluated, printed and dropped in turn until the statement ends. Values become text in
 * print_value or go to the print_using hooks, and print_bytes picks the destination from kind.
 * Errors travel through run_state, which is tested after evaluation so that a failed item prints
 * nothing.
 */
#include <cstring>

#include "compiler/keywords.h"
#include "devices/device.h"
#include "executor/args.h"
#include "executor/exec_handlers.h"
#include "executor/exec_state.h"
#include "executor/print_out.h"
#include "runtime/errors.h"
#include "runtime/logfile.h"
#include "runtime/memmgr.h"
#include "runtime/numconv.h"

// The hooks may be unset, so they are tested before use. Without is_open every file number counts
// as closed, and PRINT # raises a bad file number.
FileChannel file_channel;
PrintUsing print_using;

namespace {
constexpr int32_t SPRINT_START = 256;  // text buffer of a string SPRINT starts to build
constexpr int32_t SPRINT_SPARE = 129;  // room added whenever the buffer must grow

// The text's length comes from its terminator, while size is the buffer's capacity. With 250
// characters in 256 bytes, adding 10 needs 261, so the buffer grows to 250 + 10 + 129 = 389 bytes
// and the next short pieces fit without another realloc.
void append_to_string(Variant* v, const char* bytes, int32_t n) {
    if (v->type != VT_STR) {
        value_drop(v);
        value_empty_text(v);
    }
    size_t have = v->s ? strlen(v->s) : 0;
    if (!value_text_fits(have + static_cast<size_t>(n))) return;
    if (have + static_cast<size_t>(n) + 1 > static_cast<size_t>(v->size)) {
        size_t size = have + static_cast<size_t>(n) + SPRINT_SPARE;
        v->s = static_cast<char*>(tmp_realloc(v->s, size));
        v->size = static_cast<int32_t>(size);
    }
    memcpy(v->s + have, bytes, static_cast<size_t>(n));
    v->s[have + static_cast<size_t>(n)] = 0;
}

bool file_open(int32_t file) { return file_channel.is_open && file_channel.is_open(file); }

// Bounds may run either way: 1 to 3 and 3 to 1 both give 3.
int32_t extent(const Variant* v, int d) {
    int32_t n = value_upper(v)[d] - value_lower(v)[d];
    return (n < 0 ? -n : n) + 1;
}

bool at_end() {
    uint8_t c = peek_byte();
    return c == BC_EOC || c == BC_TLN || exec.pc >= exec.code_size;
}

// PRINT USING: reads the format (or keeps the last one); false after an error.
bool start_using() {
    exec.pc += 1;
    // A separator right after USING means no format was given: parse is not called, so the earlier
    // format stays. Only ';' is accepted here.
    if (peek_byte() == BC_SEP) {
        if (arg_separator() != ';') err_internal_missing_sep(EXEC_MODULE, 90, ';');
        return run_state == 0;
    }
    Variant format;
    expr_evaluate(&format);
    if (run_state) {
        value_drop(&format);
        return false;
    }
    if (format.type != VT_STR) {
        value_drop(&format);
        error_runtime("WRONG FORMAT");
        return false;
    }
    if (!print_using.parse) {
        value_drop(&format);
        error_runtime("PRINT USING: not available");
        return false;
    }
    print_using.parse(format.s);
    value_drop(&format);
    // A separator takes two code bytes, BC_SEP and its character, hence the step of 2.
    if (peek_byte() == BC_SEP && exec.code[exec.pc + 1] == ';') exec.pc += 2;
    return run_state == 0;
}

void print_using_value(const Variant* v, int kind, PrintTarget target) {
    if (v->type == VT_INT || v->type == VT_REAL) {
        if (print_using.number) print_using.number(v->type == VT_INT ? v->i : v->r, kind, target);
    } else if (v->type == VT_STR) {
        if (print_using.text) print_using.text(v->s ? v->s : "", kind, target);
    } else {
        err_type_mismatch();
    }
}

// How the SPRINT target was found: an element is found again after items that ran user code.
struct TextTarget {
    RefPath path;
    uint32_t calls;
};

// A target with depth 0 keeps its pointer, as does an element while call_count is unchanged. The
// saved count is not updated, so after the first user call the element is looked up again before
// each later item. False means nothing may be written through the target.
bool refresh_target(int kind, PrintTarget* target, const TextTarget& where) {
    if (kind != OUT_STRING || where.path.depth == 0 || where.calls == exec.call_count) return true;
    target->text = refetch_ref(&where.path);
    return target->text != nullptr;
}

// The head of PRINT # and SPRINT; false when the statement is over.
bool open_target(int kind, PrintTarget* target, TextTarget* where) {
    if (kind == OUT_FILE) {
        arg_hash();
        if (run_state) return false;
        target->file = arg_int();
        if (run_state) return false;
        // PRINT #n alone writes just a line end. It returns before the open check further down, so
        // it makes its own.
        if (at_end()) {
            if (file_open(target->file)) print_text("\n", kind, *target);
            else err_vfs_bad_file_number();
            return false;
        }
        // PRINT #n USING ... has no separator before USING.
        if (peek_byte() != BC_USING) arg_separator();
        if (run_state) return false;
        if (!file_open(target->file)) {
            err_vfs_bad_file_number();
            return false;
        }
    } else if (kind == OUT_STRING) {
        if (!next_is_var()) {
            if (run_state == 0) err_invalid_parameter();
            return false;
        }
        Variant* v = fetch_var_ref();
        if (!v || run_state) return false;
        last_ref_save(&where->path);
        where->calls = exec.call_count;
        arg_semicolon();
        if (run_state) return false;
        if (v->type == VT_ARRAY && !exec_storage_free(v, "SPRINT")) return false;
        // The target is emptied before any item is evaluated, so an item that reads the same
        // variable sees the new, empty text.
        value_drop(v);
        v->type = VT_STR;
        v->s = static_cast<char*>(TMP_ALLOC(SPRINT_START));
        v->s[0] = 0;
        v->size = SPRINT_START;
        target->text = v;
    }
    return true;
}
}  // namespace

void print_bytes(const char* bytes, int32_t n, int kind, PrintTarget target) {
    switch (kind) {
    case OUT_CONSOLE:
        device_write_bytes(bytes, n);
        break;
    case OUT_FILE:
        if (file_channel.write) file_channel.write(target.file, bytes, n);
        break;
    case OUT_LOG:
        logfile_write_bytes(bytes, static_cast<size_t>(n));
        break;
    case OUT_STRING:
        append_to_string(target.text, bytes, n);
        break;
    default:
        break;
    }
}

void print_text(const char* text, int kind, PrintTarget target) {
    print_bytes(text, static_cast<int32_t>(strlen(text)), kind, target);
}

void print_value(const Variant* v, int kind, PrintTarget target) {
    char buffer[REAL_TEXT_SIZE];
    switch (v->type) {
    case VT_INT:
        print_text(l2s(v->i, buffer), kind, target);
        break;
    case VT_REAL:
        real_to_text(v->r, buffer);
        print_text(buffer, kind, target);
        break;
    case VT_STR:
        if (v->s) print_text(v->s, kind, target);
        break;
    case VT_ARRAY: {
        print_text("[", kind, target);
        // A 2 by 3 array has cols 3, so only the separator before index 3 is ';', giving
        // [1,2,3;4,5,6]. Other dimension counts leave cols at 0 and use commas alone.
        int32_t cols = v->dims == 2 ? extent(v, 1) : 0;
        for (int32_t i = 0; i < v->size && run_state == 0; ++i) {
            if (i > 0) print_text(cols > 0 && i % cols == 0 ? ";" : ",", kind, target);
            print_value(&v->a[i], kind, target);
        }
        print_text("]", kind, target);
        break;
    }
    default:
        break;
    }
}

// PRINT [USING fmt;] items / PRINT # n, items / SPRINT var; items / LOGPRINT items
void stmt_print(int kind) {
    PrintTarget target{0, nullptr};
    TextTarget where{};
    if (!open_target(kind, &target, &where)) return;
    bool using_mode = false;
    // Holds the separator read last, or 0 once an item follows it. A trailing ';' or ',' therefore
    // suppresses the final line end.
    int last_sep = 0;
    if (peek_byte() == BC_USING) {
        if (!start_using() || !refresh_target(kind, &target, where)) return;
        using_mode = true;
        last_sep = ';';
    }
    while (!at_end()) {
        if (peek_byte() == BC_SEP) {
            last_sep = exec.code[exec.pc + 1];
            exec.pc += 2;
            if (!using_mode && last_sep == ',') print_text("\t", kind, target);
            continue;
        }
        last_sep = 0;
        const uint32_t before = exec.pc;
        Variant v;
        expr_evaluate(&v);
        if (run_state == 0 && !arg_stuck(before) && refresh_target(kind, &target, where)) {
            if (using_mode) print_using_value(&v, kind, target);
            else print_value(&v, kind, target);
        }
        // Must stay ahead of the run_state test, so that the value is released after an error too.
        value_drop(&v);
        if (run_state) return;
    }
    if (!last_sep) print_text("\n", kind, target);
}

// COLOR fg [, bg]
void stmt_color() {
    int32_t fg = arg_int();
    if (run_state) return;
    // -1 is passed on when the statement names no background.
    int32_t bg = -1;
    if (peek_byte() == BC_SEP) {
        arg_separator();
        bg = arg_int();
        if (run_state) return;
    }
    device_set_text_colours(fg, bg);
}
