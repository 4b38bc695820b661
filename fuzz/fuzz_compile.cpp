// The compiler alone: source text to program image and listing, never run.
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    harness_compile_only(harness_write_source(data, size));
    return 0;
}
