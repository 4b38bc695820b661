// The number reader: every way a text becomes a number, and the number back to text.
#include <cstring>

#include "harness.h"
#include "runtime/numconv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* text = harness_text(data, size);
    char digits[NUM_DIGITS_SIZE];
    int kind = 0;
    int32_t ival = 0;
    double rval = 0;
    const char* end = num_parse(text, digits, &kind, &ival, &rval);
    if (end && (end < text || end > text + strlen(text))) __builtin_trap();  // outside the text
    double x = num_value(text);
    int32_t i = num_intvalue(text);
    num_is_numeric(text);
    str_atof(text);
    str_atoi(text);
    num_radix_value(text, 2 + static_cast<int>(size % 15));
    char out[REAL_TEXT_SIZE];
    real_to_text(x, out);
    real_to_text_exp(x, out);
    real_to_text(rval, out);
    l2s(i, out);
    l2s(ival, out);
    num_round(x, static_cast<int>(i % 40));
    return 0;
}
