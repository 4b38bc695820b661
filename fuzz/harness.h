// What every fuzz target shares: a quiet console, a private work folder, and the compile and
// run steps of the front end with the process-wide state put back before each input.
#pragma once
#include <cstddef>
#include <cstdint>

// Once per process; every target calls it from LLVMFuzzerInitialize or its first input.
void harness_init();
// On while a fuzzed program runs: writes outside the work folder, processes and sockets are
// refused (guard.cpp).
void harness_guard(bool on);
// Writes the input as the program's source file in the work folder; its name, relative to it.
const char* harness_write_source(const uint8_t* data, size_t size);
// Compiles the source, loads the image and writes the listing, without running anything.
void harness_compile_only(const char* source);
// Compiles and runs the source inside the work folder with empty standard input, for at most
// max_steps statements and max_ms milliseconds.
void harness_run(const char* source, int64_t max_steps, int32_t max_ms);
// A NUL-terminated copy of the input, kept until the next call.
const char* harness_text(const uint8_t* data, size_t size);
