// Library loading with dlopen: all functions or none, so a caller never meets a half-bound one.
#include "devices/dynlib.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>

namespace {

bool fail(DynLib& lib, void* handle) {
    const char* why = dlerror();
    std::snprintf(lib.reason, sizeof lib.reason, "%s", why && *why ? why : "cannot be loaded");
    lib.reason[std::strcspn(lib.reason, "\r\n")] = 0;
    if (handle) dlclose(handle);
    return false;
}

}  // namespace

bool dynlib_load(DynLib& lib) {
    if (lib.tried) return lib.loaded;
    lib.tried = true;
    void* handle = dlopen(lib.file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return fail(lib, nullptr);
    // Every name is looked up before any slot is written.
    for (size_t i = 0; i < lib.symbol_count; i++) {
        dlerror();
        if (!dlsym(handle, lib.symbols[i].name)) return fail(lib, handle);
    }
    // A function pointer has the size of a data pointer wherever dlsym exists.
    for (size_t i = 0; i < lib.symbol_count; i++) {
        void* f = dlsym(handle, lib.symbols[i].name);
        std::memcpy(lib.symbols[i].slot, &f, sizeof f);
    }
    lib.loaded = true;
    return true;
}
