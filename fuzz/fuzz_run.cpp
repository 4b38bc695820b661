// Compile and run: at most 20000 statements and 500 ms per program, standard input empty.
#include "harness.h"

namespace {
constexpr int64_t MAX_STEPS = 20000;
constexpr int32_t MAX_MS = 500;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    harness_init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    harness_run(harness_write_source(data, size), MAX_STEPS, MAX_MS);
    return 0;
}
