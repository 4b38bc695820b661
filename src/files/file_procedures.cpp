// The procedures that work on names (KILL, RENAME, COPY, the directories, CHMOD, LOCK) and the
// text transfers TLOAD and TSAVE.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/exec_state.h"
#include "executor/print_out.h"
#include "files/file_handlers.h"
#include "files/vfs_internal.h"
#include "library/strlib_handlers.h"
#include "runtime/errors.h"

namespace {
// The name exists, or is a symbolic link whose target has gone.
bool name_present(const char* name) { return vfs_exist(name) || (vfs_attr(name) & 4); }

// KILL name
void proc_kill(int32_t) {
    ArgTexts a;
    if (arg_list("S", &a.t[0]) < 0) return;
    if (name_present(a.t[0])) vfs_remove(a.t[0]);
}

// RENAME old, new / COPY old, new
void proc_rename_copy(int32_t code) {
    ArgTexts a;
    if (arg_list("SS", &a.t[0], &a.t[1]) < 0) return;
    if (!name_present(a.t[0])) {
        err_copy_rename_missing();
        return;
    }
    if (code == BC_P_RENAME) vfs_rename(a.t[0], a.t[1]);
    else vfs_copy(a.t[0], a.t[1]);
}

// CHDIR dir / MKDIR dir / RMDIR dir
void proc_directory(int32_t code) {
    ArgTexts a;
    if (arg_list("S", &a.t[0]) < 0) return;
    if (code == BC_P_CHDIR) vfs_chdir(a.t[0]);
    else if (code == BC_P_MKDIR) vfs_mkdir(a.t[0]);
    else vfs_rmdir(a.t[0]);
}

// CHMOD name, mode
void proc_chmod(int32_t) {
    ArgTexts a;
    int32_t mode = 0;
    if (arg_list("SI", &a.t[0], &mode) < 0) return;
    if (chmod(a.t[0], static_cast<mode_t>(mode) & 07777) != 0) error_system(errno);
}

// LOCK name: accepted; locking is left to the system.
void proc_lock(int32_t) {
    ArgTexts a;
    arg_list("S", &a.t[0]);
}

// A file number for TLOAD and TSAVE, opened on the lowest free number; 0 after an error.
int32_t open_free(const char* name, uint32_t mode, void (*in_use)()) {
    int32_t n = vfs_freefile();
    if (n < 0) return 0;
    if (vfs_isopen(n)) {
        in_use();
        return 0;
    }
    return vfs_open(n, name, mode) ? n : 0;
}

// The lines of a text: line feeds end lines, carriage returns are dropped, and a last line
// needs no line feed.
std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
        } else if (c != '\r') {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

void put_lines(Variant* v, const std::vector<std::string>& lines) {
    value_make_vector(v, static_cast<int32_t>(lines.size()));
    for (size_t i = 0; i < lines.size() && run_state == 0; ++i) strlib_put_view(&v->a[i], lines[i]);
}

// TLOAD name, var [, type]: type 0 an array of lines, otherwise one string
void proc_tload(int32_t) {
    ArgTexts a;
    Variant* v = nullptr;
    int32_t type = 0;
    if (arg_list("SPi", &a.t[0], &v, &type) < 0) return;
    if (v->type == VT_ARRAY && !exec_storage_free(v, "TLOAD")) return;
    int32_t n = open_free(a.t[0], VFS_INPUT, err_loadln_io_error);
    if (!n) return;
    std::string text;
    bool ok = vfs_read_rest(n, &text);
    vfs_close(n);
    if (!ok || run_state) {
        value_drop(v);
        return;
    }
    if (type != 0) {
        if (strlib_text_fits(static_cast<int64_t>(text.size()))) strlib_put_view(v, text);
        return;
    }
    std::vector<std::string> lines = split_lines(text);
    if (lines.size() > size_t(INT32_MAX - 256)) {
        err_invalid_parameter();
        return;
    }
    put_lines(v, lines);
}

// TSAVE name, var: an array one element per line, any other value as its text
void proc_tsave(int32_t) {
    ArgTexts a;
    Variant* v = nullptr;
    if (arg_list("SP", &a.t[0], &v) < 0) return;
    int32_t n = open_free(a.t[0], VFS_OUTPUT, err_save_io_error);
    if (!n) return;
    PrintTarget target{n, nullptr};
    if (v->type == VT_ARRAY) {
        for (int32_t i = 0; i < v->size && run_state == 0; ++i) {
            print_value(&v->a[i], OUT_FILE, target);
            if (run_state == 0) print_text("\n", OUT_FILE, target);
        }
    } else {
        print_value(v, OUT_FILE, target);
    }
    vfs_close(n);
}

struct ProcedureEntry {
    int32_t code;
    BuiltinProcedure handler;
};

const ProcedureEntry file_procedures[] = {
    {BC_P_KILL, proc_kill},       {BC_P_RENAME, proc_rename_copy}, {BC_P_COPY, proc_rename_copy},
    {BC_P_CHDIR, proc_directory}, {BC_P_MKDIR, proc_directory},    {BC_P_RMDIR, proc_directory},
    {BC_P_CHMOD, proc_chmod},     {BC_P_LOCK, proc_lock},          {BC_P_TLOAD, proc_tload},
    {BC_P_TSAVE, proc_tsave},
};
}  // namespace

void file_procedures_register() {
    for (const ProcedureEntry& p : file_procedures) builtin_add_procedure(p.code, p.handler);
}
