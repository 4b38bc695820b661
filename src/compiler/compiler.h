// The compiler as the front end drives it: bc_init, scan_load_file, scan_pass2,
// scan_check_labels, scan_make_image and scan_close, each step only while
// compile_failed is clear (scan_close always).
#pragma once
#include <cstdint>

struct ProgramImage;

void bc_init();
void scan_load_file(const char* path);
void scan_pass2();
void scan_check_labels();
ProgramImage* scan_make_image();  // null when nothing was compiled
void scan_close();

// The position shown by compile errors
const char* scan_section_name();
int scan_current_line();
