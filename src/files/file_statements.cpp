// The statements that open, close and position files, and LINE INPUT # of a file.
#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/exec_state.h"
#include "files/file_handlers.h"
#include "files/vfs_internal.h"
#include "library/strlib_handlers.h"
#include "runtime/errors.h"

namespace {
// The optional '#' before a file number.
void skip_hash() {
    if (peek_byte() == BC_SEP && exec.code[exec.pc + 1] == '#') exec.pc += 2;
}

uint32_t open_mode() {
    if (peek_byte() != BC_FORSEP) return 0;
    exec.pc += 1;
    switch (peek_byte()) {
    case BC_INPUTSEP:
        exec.pc += 1;
        return VFS_INPUT;
    case BC_OUTPUT:
        exec.pc += 1;
        return VFS_OUTPUT;
    case BC_APPENDSEP:
        exec.pc += 1;
        return VFS_APPEND;
    default:
        err_internal_syntax(FILES_MODULE, 1);
        return 0;
    }
}
}  // namespace

// OPEN name [FOR INPUT|OUTPUT|APPEND] AS #n
void stmt_open() {
    Variant name;
    value_reset(&name);
    arg_text(&name);
    uint32_t mode = run_state ? 0 : open_mode();
    if (run_state == 0 && peek_byte() != BC_AS) err_internal_syntax(FILES_MODULE, 2);
    if (run_state == 0 && name.type != VT_STR) err_type_mismatch();
    if (run_state) {
        value_drop(&name);
        return;
    }
    exec.pc += 1;
    skip_hash();
    int32_t n = arg_int();
    if (run_state == 0 && vfs_get(n)) {
        if (vfs_isopen(n)) err_open_already_opened();
        else vfs_open(n, name.s, mode);
    }
    value_drop(&name);
}

// CLOSE #n [, #n ...]; CLOSE alone closes every number
void stmt_close() {
    if (peek_byte() == BC_EOC || peek_byte() == BC_TLN) {
        vfs_close_numbers();
        return;
    }
    for (;;) {
        skip_hash();
        int32_t n = arg_int();
        if (run_state || !vfs_get(n)) return;
        if (!vfs_isopen(n)) {
            err_close_not_opened();
            return;
        }
        if (!vfs_close(n) || peek_byte() != BC_SEP) return;
        exec.pc += 2;
    }
}

// SEEK #n, position
void stmt_seek() {
    skip_hash();
    int32_t n = arg_int();
    if (run_state) return;
    arg_separator();
    double position = run_state ? 0 : arg_real();
    if (run_state || !vfs_get(n)) return;
    if (!vfs_isopen(n)) {
        err_seek_not_opened();
        return;
    }
    // Offsets pass 2 GiB, so the position is read as a real; the system judges its value.
    if (!(position > -9.2e18 && position < 9.2e18)) {
        err_invalid_parameter();
        return;
    }
    vfs_seek(n, static_cast<int64_t>(position));
}

// LINE INPUT #n, var
void stmt_file_line_input() {
    arg_hash();
    int32_t n = run_state ? 0 : arg_int();
    if (run_state == 0) arg_separator();
    if (run_state) return;
    if (!vfs_isopen(n)) {
        // A number that is not open leaves the variable as it is.
        arg_skip_expr();
        return;
    }
    if (!next_is_var()) {
        if (run_state == 0) err_internal_syntax(FILES_MODULE, 3);
        return;
    }
    Variant* v = fetch_var_ref();
    if (!v || run_state) return;
    if (v->type == VT_ARRAY && !exec_storage_free(v, "LINE INPUT")) return;
    std::string line;
    bool ok = vfs_read_line(n, &line, false);
    if (ok && !strlib_text_fits(static_cast<int64_t>(line.size()))) ok = false;
    if (ok) strlib_put_view(v, line);
    else value_put_int(v, -1);
}
