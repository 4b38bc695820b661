// Compile and run: a limited number of statements and milliseconds per program, standard
// input empty.
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    harness_run(harness_write_source(data, size));
    return 0;
}
