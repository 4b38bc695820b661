// The byte-code listing of -s: header counts, label table and every instruction of the loaded
// program, with the source lines interleaved at their line markers.
#pragma once
#include <cstdio>

// Reads the code through the executor's state, so image_load must have run. A source file that
// cannot be reopened gives a listing without source lines.
void listing_write(const char* source_file, FILE* out);
