// What every fuzz target shares: a quiet console, a private work folder, and the compile and
// run steps of the front end with the process-wide state put back before each input.
#pragma once
#include <cstddef>
#include <cstdint>

// Once per process, from LLVMFuzzerInitialize (defined with the harness for every target).
void harness_init();
// On while a fuzzed program runs: writes outside the work folder, processes and sockets are
// refused (guard.cpp).
void harness_guard(bool on);
// Writes the input as the program's source file in the emptied work folder; its name, relative
// to the folder.
const char* harness_write_source(const uint8_t* data, size_t size);
// Empties the work folder.
void harness_clear();
// The work folder's absolute path, also the programs' TMPDIR (the document driver's temporary
// texts go there, where the guard lets them be removed again).
const char* harness_work_path();
// Writes another file into the work folder, next to the source.
void harness_write_file(const char* name, const void* data, size_t size);
// Inside the work folder with the guard on, for targets that call a reader of files directly.
void harness_enter();
void harness_leave();
// Compiles the source, loads the image and writes the listing, without running anything.
void harness_compile_only(const char* source);
// The limit of one fuzzed run: statements, and milliseconds.
inline constexpr int64_t HARNESS_MAX_STEPS = 20000;
inline constexpr int32_t HARNESS_MAX_MS = 100;
// Compiles and runs the source inside the work folder with empty standard input, within the
// limit above.
void harness_run(const char* source);
// A NUL-terminated copy of the input, kept until the next call.
const char* harness_text(const uint8_t* data, size_t size);
