// The append-only log /tmp/vn.log written by LOGPRINT.
#pragma once
#include <cstddef>

void logfile_write(const char* text);
void logfile_write_bytes(const char* bytes, size_t n);
void logfile_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
