// SDL2's functions, bound the first time a window or a sound needs them.
#include "devices/sdl_lib.h"

#include <iterator>

#include "devices/dynlib.h"

SdlLib sdl2;

namespace {

const DynSymbol sdl_symbols[] = {
#define VN_SDL_SYMBOL(name) {"SDL_" #name, &sdl2.name},
    VN_SDL_FUNCTIONS(VN_SDL_SYMBOL)
#undef VN_SDL_SYMBOL
};

// The run-time name of SDL 2's library, the one its development package links against.
DynLib sdl_lib = {.file = "libSDL2-2.0.so.0", .symbols = sdl_symbols, .symbol_count = std::size(sdl_symbols)};

}  // namespace

bool sdl2_load() { return dynlib_load(sdl_lib); }

const char* sdl2_failure() { return sdl_lib.reason; }
