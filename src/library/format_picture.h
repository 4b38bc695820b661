// Number and string pictures: the formatter behind FORMAT() and PRINT USING.
#pragma once
#include <cstdint>

inline constexpr int FMT_PICTURE_MAX = 63;      // longest number picture the work buffers hold
inline constexpr int FMT_NUMBER_BUFFER = 64;    // number output of PRINT USING
inline constexpr int FMT_TEXT_BUFFER = 1024;    // string output, and every FORMAT() result

// Writes x formatted by a number picture into buffer (size bytes, at least 64).
// Returns false, writing nothing, when the picture is longer than FMT_PICTURE_MAX.
bool fmt_number(char* buffer, int size, const char* picture, double x);

// Writes s formatted by a string picture into buffer, cut cleanly to size - 1 bytes.
void fmt_string(char* buffer, int size, const char* picture, const char* s);
