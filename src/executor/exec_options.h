// Run-time options set by OPTION statements that other subsystems read.
#pragma once
#include <cstdint>

extern int32_t ui_units_chars;  // OPTION UICS: 1 UI coordinates in characters, 0 in pixels
