// The pen: what mouse events leave in the pen state, and what PEN(n) reads from it.
#include "devices/graph.h"

namespace {
constexpr int PEN_QUERIES = 15;  // PEN(0) .. PEN(14)
}

// A left button held down at (x, y): the press point follows it, the down point is where the
// button went down.
void pen_motion(int32_t x, int32_t y, bool left_held) {
    PenState& p = graph.pen;
    p.x = x;
    p.y = y;
    if (!left_held) return;
    if (!(p.buttons & 1)) {
        p.down_x = x;
        p.down_y = y;
    }
    p.fresh = true;
    p.press_x = x;
    p.press_y = y;
    p.buttons |= 1;
}

// bit: 1 left, 2 right, 4 middle; a release clears its bit.
void pen_button(int32_t bit, bool down, int32_t x, int32_t y) {
    if (down && bit == 1) {
        pen_motion(x, y, true);
        return;
    }
    graph.pen.x = x;
    graph.pen.y = y;
    if (down)
        graph.pen.buttons |= bit;
    else
        graph.pen.buttons &= ~bit;
}

int pen_answer(int code) {
    PenState& p = graph.pen;
    if (!p.enabled) return 0;
    const int32_t answers[PEN_QUERIES] = {p.fresh, p.down_x, p.down_y, 0, p.press_x, p.press_y, 0, 0, 0, 0,
                                          p.x, p.y, p.buttons & 1, (p.buttons >> 1) & 1, (p.buttons >> 2) & 1};
    p.fresh = false;
    return code >= 0 && code < PEN_QUERIES ? answers[code] : 0;
}
