// The graphics driver of this build: it chooses the mode from the environment as the graphics
// screen does, but no graphics library is built in yet, so every mode request fails.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devices/driver.h"
#include "runtime/errors.h"

namespace {

const char* const vngraf_usage =
    "VGA: VNGRAF variable usage:<width>x<height>x<bits-per-pixel>\nExample:\nset VNGRAF=640x480x4\n";

// No mode can be set without a graphics library.
bool set_mode(int, int, int) { return false; }

int leading_number(const char* s) { return std::atoi(s[0] >= '0' && s[0] <= '9' ? s : "0"); }

int graph_open() {
    if (std::getenv("GRX20DRV")) error_fatal("VGA: User's settings (GRX20DRV) failed");
    const char* mode = std::getenv("VNGRAF");
    if (mode) {
        char work[64];
        if (std::strlen(mode) >= sizeof work) {
            fputs(vngraf_usage, stderr);
            return 0;
        }
        std::strcpy(work, mode);
        char* x1 = std::strchr(work, 'x');
        char* x2 = x1 ? std::strchr(x1 + 1, 'x') : nullptr;
        if (!x2) {
            fputs(vngraf_usage, stderr);
            return 0;
        }
        *x1 = *x2 = 0;
        int w = leading_number(work), h = leading_number(x1 + 1), bpp = leading_number(x2 + 1);
        if (!set_mode(w, h, bpp)) error_fatal("VGA: Cannot setup mode %dx%dx%d", w, h, bpp);
    } else if (!set_mode(640, 480, 4)) {
        error_fatal("VGA: Cannot setup standard VGA");
    }
    return 0;
}

}  // namespace

const DeviceDriver graph_driver = {
    "graphics", graph_open, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr,    nullptr,    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};
