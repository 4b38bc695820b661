// Writes the vornrun manual page to standard output; the build runs it to make vornrun.1.
#include <cstdio>

#include "front/manual.h"

int main() {
    manual_write_roff([](const char* text) { fputs(text, stdout); });
    return ferror(stdout) ? 1 : 0;
}
