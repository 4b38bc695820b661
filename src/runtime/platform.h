// Operating-system services several subsystems share.
#pragma once
#include <cstdint>
#include <string>

inline constexpr int32_t CLOCK_UNITS_PER_SECOND = 91;

// Console services the runtime calls, installed by the device layer at start-up. Until then
// error frames go to standard output and child processes run with the terminal as it is.
struct RuntimeConsole {
    void (*write)(const char* text);  // error frames; a test may capture them
    void (*child_begin)();            // before a child process: the terminal's start-up settings
    void (*child_end)();              // after it: the console's own settings again
};
extern RuntimeConsole runtime_console;

int32_t platform_clock();           // process clock: units of 1/91 s since start, monotonic
int64_t platform_ms();              // milliseconds since start, monotonic
void platform_seed(uint32_t seed);  // seed the 31-bit generator
void platform_seed_fresh();         // seed it differently at every call and in every process
int32_t platform_random();          // 0 .. 2147483647
struct PlatformTime {
    int sec, min, hour, mday, mon /*0..11*/, year /*since 1900*/, wday, yday;
};
PlatformTime platform_local_time();
const char* platform_getenv(const char* name);
void platform_putenv(const char* name_eq_value);  // "NAME=value"; the environment keeps a copy
int platform_system(const char* command);         // run through /bin/sh and wait; the exit status
bool platform_exec_try(const char* command);      // false when the replacement failed
std::string platform_capture(const char* command);// run and capture the whole standard output
void platform_sleep_ms(int32_t ms);
