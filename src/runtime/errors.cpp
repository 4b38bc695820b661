/*
 * Turns compile-time and run-time errors into text and prints them on the runtime console in one
 * shared frame. The err_ raisers and error_system go through error_runtime, which sets run_state
 * before printing and then returns, so the caller must still leave by itself. Compile errors set
 * compile_failed instead and take their position from hooks. error_fatal bypasses the console: it
 * writes to stderr and ends the process.
 */
#include "runtime/errors.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/memmgr.h"
#include "runtime/platform.h"

volatile int32_t run_state = 0;
int32_t compile_failed = 0;
volatile int32_t run_line = 0;
char run_file_name[1024] = "";
int fatal_stop_flag = 0;

namespace {
const char* default_section() { return "Main"; }
int default_line() { return 0; }

constexpr size_t RUNTIME_MESSAGE_SIZE = 1024;
constexpr size_t COMPILE_MESSAGE_SIZE = 4096;
}  // namespace

// Called without a null test, so these two must point at a function from the start; until replaced
// they give the position Main:0.
const char* (*error_compile_section)() = default_section;
int (*error_compile_line)() = default_line;
const char* (*error_run_file)() = nullptr;

void error_frame(const char* kind, const char* place, int line, const char* text) {
    // The fixed text, a four-letter kind and the longest line number take 43 characters, so a full
    // 1023-character file name still fits; a longer place would cut off the closing escape.
    char title[sizeof run_file_name + 64];
    snprintf(title, sizeof title, "\x1b[7m * %s-ERROR AT %s:%d * \x1b[0m\a\n\n", kind, place, line);
    runtime_console.write("\n\x1b[0m\x1b[80m\n");
    runtime_console.write(title);
    runtime_console.write("\x1b[4mDescription:\x1b[0m\n");
    runtime_console.write(text);
    runtime_console.write("\n");
    runtime_console.write("\x1b[80m\x1b[0m");
}

void error_compile(const char* format, ...) {
    // Nothing here clears the flag again, so one error marks the whole compilation.
    compile_failed = 1;
    char* buffer = static_cast<char*>(TMP_ALLOC(COMPILE_MESSAGE_SIZE));
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, COMPILE_MESSAGE_SIZE, format, args);
    va_end(args);
    error_frame("COMP", error_compile_section(), error_compile_line(), buffer);
    TMP_FREE(buffer);
}

static void runtime_vraise(const char* format, va_list args) {
    run_state = RS_ERROR;
    char* buffer = static_cast<char*>(TMP_ALLOC(RUNTIME_MESSAGE_SIZE));
    // Longer messages are cut at 1023 characters.
    vsnprintf(buffer, RUNTIME_MESSAGE_SIZE, format, args);
    const char* file = error_run_file ? error_run_file() : nullptr;
    error_frame("RT", file ? file : run_file_name, run_line, buffer);
    TMP_FREE(buffer);
}

void error_runtime(const char* format, ...) {
    va_list args;
    va_start(args, format);
    runtime_vraise(format, args);
    va_end(args);
}

void error_system(int error_number) {
    char buffer[RUNTIME_MESSAGE_SIZE];
    // Copied because the text strerror returns must not be modified; error 2, for example, ends up
    // as "FS(2): NO SUCH FILE OR DIRECTORY" on Linux.
    snprintf(buffer, sizeof buffer, "%s", strerror(error_number));
    for (char* p = buffer; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 'a' + 'A');
    error_runtime("FS(%d): %s", error_number, buffer);
}

void error_fatal(const char* format, ...) {
    // A static buffer, since the memory manager itself calls this when memory runs out, and
    // another allocation could fail the same way.
    static char message[4096];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    fprintf(stderr, "\n\nPANIC: %s\a\n\n", message);
    fflush(stderr);
    // Must be set before exit, which runs the memory report; the report then leaves out its list
    // of live blocks.
    fatal_stop_flag = 1;
    exit(1);
}

// Passing the text through "%s" keeps a percent sign in a row from being read as a format.
#define VN_DEFINE_RAISER(name, text) \
    void err_##name() { error_runtime("%s", text); }
VN_RUNTIME_MESSAGES(VN_DEFINE_RAISER)
#undef VN_DEFINE_RAISER

void err_dirwalk_cannot_open(const char* path) { error_runtime("DIRWALK: can't open %s", path); }
void err_dirwalk_too_long(const char* path, const char* entry) {
    error_runtime("DIRWALK: name %s/%s too long", path, entry);
}
void err_params_format(const char* letters) { error_runtime("Parameters count/format error (%s)", letters); }
void err_param_byref(int n) { error_runtime("Parameter %d cannot BYREF", n); }
void err_no_separator(const char* what) { error_runtime("No separator found (missing %s)", what); }
void err_polyline(int element, int info) {
    error_runtime("Parsing polyline: type mismatch! (element: %d, info: %d)", element, info);
}

void err_play_unsupported(char c) { error_runtime("PLAY: '%c' UNSUPPORTED", c); }
void err_play_mode(char c) { error_runtime("PLAY: M%c UNSUPPORTED", c); }
void err_draw_unsupported(char c) { error_runtime("DRAW: '%c' UNSUPPORTED", c); }

// The text ends in its own newline, so with the one from error_frame a blank line follows.
void err_internal_syntax(const char* module, int check) { error_runtime("%s (%d): Syntax error!\n", module, check); }
void err_internal_missing_rpr(const char* module, int check) {
    error_runtime("%s (%d): Missing ')'.\n", module, check);
}
void err_internal_dimension(const char* module, int check) {
    error_runtime("%s (%d): Dimension error.\n", module, check);
}
void err_internal_missing_sep(const char* module, int check, char sep) {
    error_runtime("%s (%d): Syntax error. Missing separator '%c'.\n", module, check, sep);
}
void err_internal_params(const char* module, int check) {
    error_runtime("%s (%d): Parameters error.\n", module, check);
}

void err_pdoc_cannot_open(const char* name) { error_runtime("PDOCFS: CANNOT OPEN FILE [%s]", name); }
void err_pdoc_signature(const char* name) { error_runtime("PDOCFS: SIGNATURE ERROR [%s]", name); }
void err_pdoc_input_only(const char* name) { error_runtime("PDOCFS: OPENED FOR INPUT [%s]", name); }
