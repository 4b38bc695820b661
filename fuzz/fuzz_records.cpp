// READ # records: the input is the content of a record file that a program reads value by
// value until its end, into a plain variable and into an array element.
#include <cstring>

#include "harness.h"

namespace {
const char program[] =
    "DIM A(2)\n"
    "OPEN \"data.bin\" FOR INPUT AS #1\n"
    "WHILE NOT EOF(1)\n"
    "  READ #1; V, A(1)\n"
    "WEND\n"
    "CLOSE #1\n";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* source = harness_write_source(reinterpret_cast<const uint8_t*>(program), strlen(program));
    harness_write_file("data.bin", data, size);
    harness_run(source);
    return 0;
}
