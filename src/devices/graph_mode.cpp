// The graphics mode from VNGRAF (set by -x): <width>x<height>[x<bits-per-pixel>].
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "devices/graph.h"
#include "runtime/errors.h"

namespace {

const char* const vngraf_usage =
    "VGA: VNGRAF variable usage:<width>x<height>x<bits-per-pixel>\nExample:\nset VNGRAF=640x480x4\n";

constexpr size_t VNGRAF_MAX = 63;
constexpr int32_t MODE_MIN_W = 64, MODE_MIN_H = 32, MODE_MAX = 8192;
constexpr GraphMode DEFAULT_MODE = {640, 480, 4};

// Leading decimal digits (0 when none), held below a bound no valid size reaches.
int32_t leading_number(const char* s) {
    int32_t v = 0;
    // Once v passes 99999999 further digits are skipped, so it never exceeds 999999999 and cannot
    // overflow int32_t.
    for (; *s >= '0' && *s <= '9'; s++) v = v > 99999999 ? v : v * 10 + (*s - '0');
    return v;
}

bool bpp_known(int32_t bpp) {
    for (int32_t b : {1, 2, 4, 8, 15, 16, 24, 32})
        if (bpp == b) return true;
    return false;
}

}  // namespace

bool graph_mode_choose(GraphMode* mode) {
    const char* value = std::getenv("VNGRAF");
    if (!value) {
        *mode = DEFAULT_MODE;
        return true;
    }
    const char* x1 = std::strchr(value, 'x');
    // A value without a lower-case x, or longer than VNGRAF_MAX, prints the usage and returns
    // false with *mode untouched.
    if (!x1 || std::strlen(value) > VNGRAF_MAX) {
        std::fputs(vngraf_usage, stderr);
        return false;
    }
    const char* x2 = std::strchr(x1 + 1, 'x');
    mode->w = leading_number(value);
    mode->h = leading_number(x1 + 1);
    // 800x600 has no second x and keeps the default 4 bits per pixel.
    mode->bpp = x2 ? leading_number(x2 + 1) : DEFAULT_MODE.bpp;
    // The sizes are stored before they are checked, so the message can show them. A missing number
    // reads as 0 and falls below the minimum: x480 gives width 0.
    if (mode->w < MODE_MIN_W || mode->h < MODE_MIN_H || mode->w > MODE_MAX || mode->h > MODE_MAX ||
        !bpp_known(mode->bpp))
        error_fatal("VGA: Cannot setup mode %dx%dx%d", mode->w, mode->h, mode->bpp);
    return true;
}
