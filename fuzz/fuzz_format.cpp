// FORMAT pictures and PRINT USING format lists. The input: 8 bytes of a number, then the picture
// (or format) text; the same text is also used as the string a string picture formats.
#include <cstring>

#include "executor/print_out.h"
#include "harness.h"
#include "library/format_list.h"
#include "library/format_picture.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/variant.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    double x = 0;
    if (size >= sizeof x) {
        memcpy(&x, data, sizeof x);
        data += sizeof x;
        size -= sizeof x;
    }
    const char* picture = harness_text(data, size);
    char number[FMT_NUMBER_BUFFER];
    fmt_number(number, sizeof number, picture, x);
    char* text = static_cast<char*>(TMP_ALLOC(FMT_TEXT_BUFFER));
    fmt_string(text, FMT_TEXT_BUFFER, picture, picture);
    TMP_FREE(text);

    // The list, printed into a string a few times round so that it wraps.
    run_state = RS_RUNNING;
    Variant out;
    value_reset(&out);
    value_empty_text(&out);
    PrintTarget target{0, &out};
    fmt_parse(picture);
    for (int k = 0; k < 3 && run_state == RS_RUNNING; ++k) {
        fmt_print_number(x, OUT_STRING, target);
        fmt_print_string(picture, OUT_STRING, target);
    }
    fmt_clear_list();
    value_release(&out);
    return 0;
}
