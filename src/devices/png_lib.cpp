// libpng's functions, bound the first time a picture is saved.
#include "devices/png_lib.h"

#include <iterator>

#include "devices/dynlib.h"

PngLib libpng;

namespace {

const DynSymbol png_symbols[] = {
#define VN_PNG_SYMBOL(name) {"png_" #name, &libpng.name},
    VN_PNG_FUNCTIONS(VN_PNG_SYMBOL)
#undef VN_PNG_SYMBOL
};

#define VN_PNG_TEXT(x) VN_PNG_TEXT2(x)
#define VN_PNG_TEXT2(x) #x
// The library of the headers compiled against (libpng16.so.16 for 1.6).
DynLib png_lib = {.file = "libpng" VN_PNG_TEXT(PNG_LIBPNG_VER_DLLNUM) ".so." VN_PNG_TEXT(PNG_LIBPNG_VER_SONUM),
                  .symbols = png_symbols,
                  .symbol_count = std::size(png_symbols)};

}  // namespace

bool png_lib_load() { return dynlib_load(png_lib); }

const char* png_lib_failure() { return png_lib.reason; }
