// LIKE patterns: the input is a pattern, a NUL byte and the text matched against it.
#include <cstring>

#include "harness.h"
#include "library/like.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* pattern = harness_text(data, size);
    size_t n = strlen(pattern);
    const char* text = n < size ? pattern + n + 1 : "";
    int r = like_match(pattern, text);
    if (r > LM_MATCH || r < LM_LONG) __builtin_trap();  // not one of the documented results
    like_match(text, pattern);
    wildcard_match(pattern, text);
    return 0;
}
