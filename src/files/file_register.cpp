// Plugs the file layer into the executor, the library and the device layer.
#include "compiler/keywords.h"
#include "devices/device.h"
#include "executor/builtin.h"
#include "executor/print_out.h"
#include "files/file_handlers.h"
#include "files/vfs_internal.h"
#include "library/strlib_handlers.h"

namespace {
bool channel_open(int32_t file) { return vfs_isopen(file) != 0; }
void channel_write(int32_t file, const char* bytes, int32_t n) { vfs_write(file, bytes, n); }
bool channel_line(int32_t file, std::string* out) { return vfs_read_line(file, out, true); }
void files_start() { vfs_init(); }
}  // namespace

// Statement handlers are keyed by bytecode, while the channel, library and device layers get
// function pointers, through which their calls reach the file code.
void files_register() {
    exec_add_statement(BC_OPEN, stmt_open);
    exec_add_statement(BC_CLOSE, stmt_close);
    exec_add_statement(BC_SEEK, stmt_seek);
    exec_add_statement(BC_WRITE, stmt_write_records);
    exec_add_statement(BC_FILEREAD, stmt_read_records);
    exec_add_statement(BC_LINEINPUT, stmt_file_line_input);
    file_procedures_register();
    file_functions_register();
    file_dirwalk_register();
    // Filled by position, so the order open, write, byte, line must match the struct's fields.
    file_channel = {channel_open, channel_write, vfs_read_byte, channel_line};
    strlib_file_read = file_input_bytes;
    device_hooks.files_start = files_start;
    // Stopping uses vfs_close_all, whereas a bare CLOSE statement goes through vfs_close_numbers.
    device_hooks.files_stop = vfs_close_all;
}
