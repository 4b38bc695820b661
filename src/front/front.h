// The command line and the compile-and-run cycle.
#pragma once
#include <cstdint>

struct ProgramImage;

inline constexpr const char* VN_VERSION_TEXT = "0.8.1";
inline constexpr int32_t VN_VERSION_WORD = 0x0801;
inline constexpr const char* VN_WEB_ADDRESS = "https://vornic.dev";

// Process-wide options and results
extern uint8_t want_graphics;     // 0, or 2 after -g
extern uint8_t quiet_mode;        // 1 after -q or OPTION PREDEF QUITE
extern int32_t listing_requested; // count of -s
extern char program_args[1024];   // program parameters joined with single spaces (COMMAND)
extern int32_t exit_value;        // value given to END/STOP

int front_main(int argc, char** argv);
void load_source_file(const char* file_name);
void run_source_file(const char* file_name);
void image_load(ProgramImage* image);
int image_unload();
void stmt_chain();
void stmt_run_exec(int wait);
int report_break();

// The name shown for a source file in messages: the private temporary file of
// standard-input mode is shown as "vornrun.tmp", every other path as itself.
const char* front_display_name(const char* path);
// Work that the exit handlers would do, for EXEC, which replaces the process and skips them:
// the temporary copy of standard input is removed.
void front_before_exec();
