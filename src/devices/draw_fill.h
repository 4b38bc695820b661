// Area fills in screen space: the even-odd scanline polygon fill and the seed fill of PAINT.
#pragma once
#include <cstdint>

struct DrawPoint64 {
    int64_t x, y;
};

// An inclusive rectangle of screen pixels (the viewport).
struct DrawRect {
    int32_t x1, y1, x2, y2;
};

// Receives one horizontal run x1..x2 (x1 <= x2, inside the clip rectangle) of row y.
using DrawSpan = void (*)(void* ctx, int32_t x1, int32_t x2, int32_t y);

// Fills the closed polygon of n points (fewer than 3 fill nothing) by the even-odd rule,
// leaving out each span's right end and each edge's lowest row. Only rows and columns inside
// clip are visited, so far vertices cost nothing extra.
void draw_polygon_fill(const DrawPoint64* points, int32_t n, DrawRect clip, DrawSpan span, void* ctx);

enum class PaintMode : uint8_t {
    While,  // the 4-connected region of the seed's colour
    Until,  // the 4-connected region of every colour but the border colour
};

struct PaintJob {
    DrawRect area;              // the viewport; the fill never leaves it
    int64_t seed_x, seed_y;     // screen pixel of the seed
    PaintMode mode;
    int32_t fill;               // the fill colour: While does nothing on a seed of this colour
    int32_t border;             // Until: the border colour
    int32_t (*pixel)(void* ctx, int32_t x, int32_t y);
    DrawSpan span;              // draws a run in the fill colour
    void* ctx;
};

// Fills as horizontal runs, each pixel once, whatever the fill colour reads back as.
void draw_paint(const PaintJob& job);
