// Handlers of the file statements, procedures and functions, and their registration.
#pragma once

void stmt_open();
void stmt_close();
void stmt_seek();
void stmt_file_line_input();
void stmt_write_records();  // WRITE #n; var, ...
void stmt_read_records();   // READ #n; var, ...

void file_procedures_register();
void file_functions_register();
void file_dirwalk_register();

// INPUT(n, file): exactly count bytes of an open file; false after an error (raised).
#include <cstdint>
#include <string>
bool file_input_bytes(int32_t file, int32_t count, std::string* out);
