// Document (.pdc) files: the input is a whole document; its header, record list and every
// text record are read, and the input is also unpacked as one compressed record.
#include "files/pdoc_codec.h"
#include "files/pdoc_file.h"
#include "harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static uint8_t out[PDOC_UNPACK_CAPACITY];
    size_t n = 0;
    if (pdoc_unpack(data, size, out, sizeof out, &n) && n > sizeof out) __builtin_trap();

    harness_clear();
    harness_write_file("doc.pdc", data, size);
    harness_enter();
    static PdocReader reader;
    if (pdoc_read_header("doc.pdc", &reader) == PDOC_OK) {
        for (int32_t i = 1; i <= reader.record_count; ++i) {
            if (pdoc_load_record(&reader, i) != PDOC_OK) break;
            if (reader.text_len > sizeof reader.text) __builtin_trap();
        }
    }
    pdoc_unload(&reader);
    harness_leave();
    return 0;
}
