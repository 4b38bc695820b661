// Error reporting: compile-time and run-time errors print at once and set the shared state;
// nothing unwinds, callers test the state and return.
#pragma once
#include <cstdint>

// Executor run state: 0 running, -1 normal stop, -2 break, -3 break reported,
// -32 no image, 1 run-time error, 4096 stopped by RTE.
extern volatile int32_t run_state;
extern int32_t compile_failed;     // 1 once any compile error was reported
extern volatile int32_t run_line;  // source line of the statement being executed
extern char run_file_name[1024];   // the source file being run, shown by run-time errors
extern int fatal_stop_flag;        // set by error_fatal; read by the memory report

enum : int32_t {
    RS_RUNNING = 0,
    RS_STOPPED = -1,
    RS_BREAK = -2,
    RS_BREAK_REPORTED = -3,
    RS_NO_IMAGE = -32,
    RS_ERROR = 1,
    RS_RTE = 4096,
};

inline bool exec_stopped() { return run_state != 0; }

void error_frame(const char* kind, const char* place, int line, const char* text);
void error_compile(const char* format, ...) __attribute__((format(printf, 1, 2)));
void error_runtime(const char* format, ...) __attribute__((format(printf, 1, 2)));
void error_system(int error_number);
[[noreturn]] void error_fatal(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The compile-time position shown by error_compile; kept by the source reader.
// error_compile reads them through these hooks so the runtime does not depend on the compiler.
extern const char* (*error_compile_section)();
extern int (*error_compile_line)();

// The file that holds the running line, shown by run-time errors; null: run_file_name.
// The executor installs it, so that a line of an included file names that file.
extern const char* (*error_run_file)();

// Fixed run-time messages: one row each; err_<name>() raises it through error_runtime.
#define VN_RUNTIME_MESSAGES(X) \
    X(stack_overflow, "Stack overflow") \
    X(stack_underflow, "Stack underflow") \
    X(stack_mess, "Stack mess!") \
    X(array_missing_lpr, "Array: Missing '('") \
    X(array_missing_rpr, "Array: Missing ')'") \
    X(array_index_range, "Array: Index out of range") \
    X(type_mismatch, "Type mismatch") \
    X(invalid_parameter, "Invalid parameter") \
    X(eval_is_array, "Eval: Variable is an array") \
    X(eval_not_array, "Eval: Variable is NOT an array (Use DIM)") \
    X(eval_index_range, "Eval: Array: Index out of range") \
    X(eval_not_number, "Eval: Not a number") \
    X(eval_syntax, "Eval: Syntax error") \
    X(eval_type_mismatch, "Eval: Type mismatch") \
    X(eval_invalid_parameter, "Eval: Invalid parameter") \
    X(unsupported, "Unsupported") \
    X(out_of_range, "Out of range") \
    X(missing_sep_or_paren, "Missing separator OR parenthesis") \
    X(division_by_zero, "Division by zero") \
    X(play_volume, "PLAY: V0-100") \
    X(play_octave, "PLAY: O0-6") \
    X(play_length, "PLAY: L1-64") \
    X(play_tempo, "PLAY: T32-255") \
    X(play_pause, "PLAY: P1-64") \
    X(play_note_number, "PLAY: N0-84") \
    X(operator_not_allowed, "Operator NOT allowed") \
    X(matrix_singular, "Matrix singular") \
    X(missing_lpr, "Missing '('") \
    X(draw_missing_comma, "DRAW: MISSING ,") \
    X(plot_missing_use, "PLOT: Missing USE keyword") \
    X(ui_too_many_elements, "UI: TOO MANY ELEMENTS") \
    X(end_of_input, "End of input") \
    X(string_index_range, "String: Index out of range") \
    X(vfs_bad_file_number, "VFS: Bad file number (Use OPEN)") \
    X(fs_too_many_files, "FS: TOO MANY OPEN FILES") \
    X(fs_invalid_handle, "FS: INVALID USER HANDLE") \
    X(unknown_device, "UNKNOWN DEVICE OR FS") \
    X(fs_cannot_kill, "FS: CANNOT KILL FILE") \
    X(memofs_failed, "MEMOFS DRIVER FAILED") \
    X(open_already_opened, "OPEN: FILE IS ALREADY OPENED") \
    X(close_not_opened, "CLOSE: FILE IS NOT OPENED") \
    X(seek_not_opened, "SEEK: FILE IS NOT OPENED") \
    X(fio_not_opened, "FIO: FILE IS NOT OPENED") \
    X(write_only_variables, "WRITE: ONLY VARIABLES ARE ALLOWED") \
    X(read_bad_signature, "READ: BAD SIGNATURE") \
    X(copy_rename_missing, "COPY/RENAME: FILE DOES NOT EXIST") \
    X(loadln_io_error, "LOADLN: I/O ERROR") \
    X(save_io_error, "SAVE: I/O ERROR") \
    X(sort_not_array, "SORT: NOT AN ARRAY") \
    X(search_not_array, "SEARCH: NOT AN ARRAY") \
    X(lbound_not_array, "LBOUND: Variable is not an array") \
    X(ubound_not_array, "UBOUND: Variable is not an array") \
    X(viewport_out_of_screen, "Viewport out of screen") \
    X(point_invalid_parameter, "POINT() Invalid parameter") \
    X(socl_no_port, "SOCL: NO PORT IS SPECIFIED") \
    X(socl_connection, "SOCL: CONNECTION ERROR")

#define VN_DECLARE_RAISER(name, text) void err_##name();
VN_RUNTIME_MESSAGES(VN_DECLARE_RAISER)
#undef VN_DECLARE_RAISER

// Messages with arguments
void err_params_format(const char* letters);   // "Parameters count/format error (%s)"
void err_param_byref(int n);                   // "Parameter %d cannot BYREF"
void err_no_separator(const char* what);       // "No separator found (missing %s)"
void err_polyline(int element, int info);      // "Parsing polyline: type mismatch! (element: %d, info: %d)"
void err_dirwalk_cannot_open(const char* path);                // "DIRWALK: can't open %s"
void err_dirwalk_too_long(const char* path, const char* entry);  // "DIRWALK: name %s/%s too long"
void err_play_unsupported(char c);             // "PLAY: '%c' UNSUPPORTED"
void err_play_mode(char c);                    // "PLAY: M%c UNSUPPORTED"
void err_draw_unsupported(char c);             // "DRAW: '%c' UNSUPPORTED"
// Internal-consistency checks: "%s (%d): Syntax error!\n" and relatives
void err_internal_syntax(const char* module, int check);
void err_internal_missing_rpr(const char* module, int check);
void err_internal_dimension(const char* module, int check);
void err_internal_missing_sep(const char* module, int check, char sep);
void err_internal_params(const char* module, int check);
// Document files; the name is the document's as the program wrote it
void err_pdoc_cannot_open(const char* name);  // "PDOCFS: CANNOT OPEN FILE [%s]"
void err_pdoc_signature(const char* name);    // "PDOCFS: SIGNATURE ERROR [%s]"
void err_pdoc_input_only(const char* name);   // "PDOCFS: OPENED FOR INPUT [%s]"
