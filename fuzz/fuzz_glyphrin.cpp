// Glyphrin input: the input is a font file; the table Glyphrin writes must hold its bytes, the
// missing ones zero, in order.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "harness.h"

int glyphrin_main(int argc, char** argv);  // Glyphrin's main, renamed for this target

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    harness_clear();
    harness_write_file("font.fnt", data, size);
    harness_enter();
    char name[] = "font.fnt";
    char tool[] = "Glyphrin";
    char* argv[] = {tool, name, nullptr};
    glyphrin_main(2, argv);
    FILE* table = fopen("font.c", "r");
    if (!table) __builtin_trap();
    std::string text;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, table)) > 0) text.append(chunk, n);
    fclose(table);
    harness_leave();
    // One pass over the text: the sanitizer's string searches would measure it at every step.
    const char* p = text.c_str();
    const char* end = p + text.size();
    while (p < end && *p != '{') ++p;
    for (size_t i = 0; i < 4096; ++i) {
        while (p + 1 < end && !(p[0] == '0' && p[1] == 'x')) ++p;
        if (p + 1 >= end) __builtin_trap();
        char* next = nullptr;
        unsigned long byte = strtoul(p + 2, &next, 16);
        if (byte != (i < size ? data[i] : 0u)) __builtin_trap();
        p = next;
    }
    return 0;
}
