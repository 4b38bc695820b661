// The functions on open files (EOF, SEEK, LOF, FREEFILE, INPUT(n, file)) and on names (FILES,
// EXIST, ISFILE, ISDIR, ISLINK, ACCESS).
#include <string>
#include <vector>

#include "compiler/keywords.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/exec_state.h"
#include "files/file_handlers.h"
#include "files/vfs_internal.h"
#include "library/strlib_handlers.h"
#include "runtime/errors.h"

namespace {
// An offset or length: an integer while it fits, a real beyond 2^31 - 1.
void put_offset(Variant* result, int64_t x) {
    if (x >= INT32_MIN && x <= INT32_MAX) value_put_int(result, static_cast<int32_t>(x));
    else value_put_real(result, static_cast<double>(x));
}

// EOF(n), SEEK(n), LOF(n)
void fn_file_position(int32_t code, Variant* arg, Variant* result) {
    int32_t n = value_as_int(arg);
    if (code == BC_F_EOF) value_put_int(result, vfs_eof(n));
    else put_offset(result, code == BC_F_SEEK ? vfs_tell(n) : vfs_length(n));
}

// FREEFILE
void fn_freefile(int32_t, Variant*, Variant* result) { value_put_int(result, vfs_freefile()); }

// FILES([pattern])
void fn_files(int32_t, Variant*, Variant* result) {
    ArgTexts a;
    if (peek_byte() != BC_RPR && arg_list("s", &a.t[0]) < 0) return;
    std::vector<std::string> names = vfs_list(a.t[0]);
    value_make_vector(result, static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) strlib_put_view(&result->a[i], names[i]);
}

// EXIST(name), ISFILE(name), ISDIR(name), ISLINK(name), ACCESS(name)
void fn_name_query(int32_t code, Variant* arg, Variant* result) {
    if (value_is_number(arg)) value_to_text(arg);
    if (arg->type != VT_STR) {
        err_type_mismatch();
        return;
    }
    const char* name = arg->s ? arg->s : "";
    switch (code) {
    case BC_F_EXIST:
        value_put_int(result, vfs_exist(name));
        break;
    case BC_F_ISFILE:
        value_put_int(result, vfs_attr(name) & 1);
        break;
    case BC_F_ISDIR:
        value_put_int(result, vfs_attr(name) & 2);
        break;
    case BC_F_ISLINK:
        value_put_int(result, vfs_attr(name) & 4);
        break;
    default:
        put_offset(result, vfs_mode(name));
        break;
    }
}

struct FunctionEntry {
    int32_t code;
    BuiltinFunction handler;
};

const FunctionEntry file_functions[] = {
    {BC_F_EOF, fn_file_position},  {BC_F_SEEK, fn_file_position},   {BC_F_LOF, fn_file_position},
    {BC_F_FREEFILE, fn_freefile},  {BC_F_FILES, fn_files},          {BC_F_EXIST, fn_name_query},
    {BC_F_ISFILE, fn_name_query},  {BC_F_ISDIR, fn_name_query},     {BC_F_ISLINK, fn_name_query},
    {BC_F_ACCESS, fn_name_query},
};
}  // namespace

// INPUT(n, file): n bytes, never more room taken than the file can give.
bool file_input_bytes(int32_t file, int32_t count, std::string* out) {
    out->clear();
    FileHandle* fh = vfs_open_handle(file);
    if (!fh) return false;
    if (count < 0) {
        err_invalid_parameter();
        return false;
    }
    int64_t left = vfs_bytes_left(fh);
    if (left >= 0 && count > left) {
        vfs_fail(fh, VFS_EOF_ERROR);
        return false;
    }
    if (vfs_read_count(file, count, out)) return true;
    if (run_state) return false;
    // A stream that ended before anything came gives the empty text (EOF now tells the end);
    // one that ended inside the count cut the read short.
    if (out->empty()) return true;
    vfs_fail(fh, VFS_EOF_ERROR);
    return false;
}

void file_functions_register() {
    for (const FunctionEntry& f : file_functions) builtin_add_function(f.code, f.handler);
}
