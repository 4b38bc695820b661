#pragma once
// libpng, opened when a picture is first saved: `libpng.name(...)` calls `png_name`.
#include <png.h>

// Every libpng function the picture writer uses.
#define VN_PNG_FUNCTIONS(X)                                                                           \
    X(create_write_struct) X(create_info_struct) X(destroy_write_struct) X(set_longjmp_fn) X(init_io) \
    X(set_IHDR) X(write_info) X(write_row) X(write_end)

struct PngLib {
#define VN_PNG_MEMBER(name) decltype(&png_##name) name;  // png_name
    VN_PNG_FUNCTIONS(VN_PNG_MEMBER)
#undef VN_PNG_MEMBER
};
extern PngLib libpng;

// Opens libpng on the first call; false when it cannot be loaded (`png_lib_failure` says why).
bool png_lib_load();
const char* png_lib_failure();
