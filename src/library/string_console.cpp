// The string functions that reach outside the program: INKEY, INPUT() and RUN().
#include <cstdio>
#include <string>

#include "compiler/keywords.h"
#include "devices/device.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/exec_state.h"
#include "library/strlib_handlers.h"
#include "runtime/errors.h"

bool (*strlib_file_read)(int32_t file, int32_t count, std::string* out) = nullptr;

namespace {

// Appends the bytes INPUT() gives for a key: ESC and the low byte for a special key, both
// bytes for any other key with a high byte.
void append_key(std::string* out, uint16_t key)
{
    unsigned high = key >> 8;
    if (high == 0xFF)
        *out += '\x1b';
    else if (high)
        *out += static_cast<char>(high);
    *out += static_cast<char>(key & 0xFF);
}

// INKEY
void fn_inkey(int32_t, Variant*, Variant* result)
{
    char bytes[2];
    int n = 0;
    if (device_key_waiting()) {
        uint16_t key = device_read_key();
        if (key >= 0xFF00)
            bytes[n++] = '\x1b';
        bytes[n++] = static_cast<char>(key & 0xFF);
    }
    value_put_bytes(result, bytes, n);
}

// n keys, waiting for each; the end of standard input stops the run rather than waiting forever.
void read_keys(int32_t n, Variant* result)
{
    std::string keys;
    for (int32_t k = 0; k < n && !exec_stopped(); ++k) {
        uint16_t key = device_read_key();
        if (key == KEY_STOPPING) {
            if (device_input_ended() && !exec_stopped())
                err_end_of_input();
            break;
        }
        append_key(&keys, key);
    }
    strlib_put_view(result, keys);
}

// n bytes of an open file, through the file layer once it is there.
void read_file_bytes(int32_t file, int32_t n, Variant* result)
{
    if (!strlib_file_read) {
        err_vfs_bad_file_number();
        return;
    }
    if (!strlib_text_fits(n))
        return;
    std::string bytes;
    if (strlib_file_read(file, n, &bytes) && !exec_stopped())
        strlib_put_view(result, bytes);
}

// INPUT(n [, [#]file])
void fn_input(int32_t, Variant*, Variant* result)
{
    int32_t n = arg_int();
    if (exec_stopped())
        return;
    if (peek_byte() == BC_SEP && exec.code[exec.pc + 1] == ',') {
        exec.pc += 2;
        // INPUT(n, #file) as well as INPUT(n, file)
        if (peek_byte() == BC_SEP && exec.code[exec.pc + 1] == '#')
            exec.pc += 2;
        int32_t file = arg_int();
        if (!exec_stopped())
            read_file_bytes(file, n, result);
        return;
    }
    read_keys(n, result);
}

// RUN(command)
void fn_run(int32_t, Variant*, Variant* result)
{
    Variant command;
    value_reset(&command);
    if (!strlib_arg_text(&command)) {
        value_release(&command);
        return;
    }
    device_flush();
    std::fflush(nullptr);
    std::string output;
    FILE* pipe = popen(command.s, "r");
    if (!pipe) {
        value_empty_text(result);
        error_runtime("RUN(\"%s\"): FAILED", command.s);
        value_release(&command);
        return;
    }
    char piece[256];
    size_t got;
    bool fits = true;
    while (fits && (got = std::fread(piece, 1, sizeof piece - 1, pipe)) > 0) {
        output.append(piece, got);
        // A command that never stops writing ends at the text limit; closing the pipe stops it.
        fits = strlib_text_fits(static_cast<int64_t>(output.size()));
    }
    pclose(pipe);
    value_release(&command);
    if (fits)
        strlib_put_view(result, output);
}

struct FunctionEntry {
    int32_t code;
    BuiltinFunction handler;
};

const FunctionEntry console_functions[] = {
    {BC_F_INKEY, fn_inkey},
    {BC_F_INPUT, fn_input},
    {BC_F_RUN, fn_run},
};

} // namespace

void string_console_functions_register()
{
    for (const FunctionEntry& f : console_functions)
        builtin_add_function(f.code, f.handler);
}
