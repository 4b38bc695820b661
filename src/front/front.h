// The command line and the compile-and-run cycle.
#pragma once
#include <cstdint>

struct ProgramImage;

inline constexpr const char* VN_VERSION_TEXT = "0.8.1";
inline constexpr int32_t VN_VERSION_WORD = 0x0801;
inline constexpr const char* VN_WEB_ADDRESS = "https://vornic.dev";

int front_main(int argc, char** argv);
void load_source_file(const char* file_name);
void run_source_file(const char* file_name);
void image_load(ProgramImage* image);
int image_unload();
// Registers CHAIN, RUN/EXEC and the break report with the runtime.
void run_cycle_register();
// Work that the exit handlers would do, for EXEC, which replaces the process and skips them:
// the temporary copy of standard input is removed.
void front_before_exec();
