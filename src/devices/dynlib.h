#pragma once
// Shared libraries opened the first time they are needed: a run that never opens a window, makes
// a sound or saves a picture neither maps them (and the dozens they depend on) nor pays for
// binding them at start-up.
#include <cstddef>

// One function looked up in a library: its name and the pointer variable that receives it.
struct DynSymbol {
    const char* name;  // the exported name
    void* slot;        // address of a function pointer of the matching type
};

// A library and the functions taken from it; kept for the life of the process once open.
struct DynLib {
    const char* file;           // the shared object's name, searched as the dynamic loader does
    const DynSymbol* symbols;   // every function the callers use
    size_t symbol_count;
    bool tried = false;         // a load was attempted; a failure is not tried again
    bool loaded = false;        // the library is open and every slot is filled
    char reason[200] = "";      // the first line of why the load failed
};

// Opens the library on the first call and fills every slot; false (with `reason`) when the
// library or one of its functions is missing, in which case no slot is filled.
bool dynlib_load(DynLib& lib);
