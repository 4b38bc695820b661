// The pixel operations the drawing algorithms draw with: the device layer's clipped world
// primitives in a run, a plain canvas in the tests.
#pragma once
#include <cstdint>

struct DrawOps {
    void (*plot)(int32_t x, int32_t y);
    void (*line)(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    int32_t (*pixel)(int32_t x, int32_t y);
    void (*colour)(int32_t c);  // the drawing colour for what follows
};

// A 64-bit coordinate brought into the 32-bit range the primitives take.
inline int32_t draw_clamp32(int64_t v) {
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

// A real coordinate truncated toward zero into the 32-bit range; NaN gives 0.
inline int32_t draw_trunc32(double v) {
    if (!(v == v)) return 0;
    if (v >= 2147483647.0) return INT32_MAX;
    if (v <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(v);
}
