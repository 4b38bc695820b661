// The framebuffer primitives of the graphics driver. Each one clips to the picture itself, so
// callers may pass any coordinates.
#include <algorithm>
#include <cstdlib>

#include "devices/graph.h"
#include "devices/graph_window.h"

namespace {

bool on_picture(int32_t x, int32_t y) { return x >= 0 && y >= 0 && x < graph.w && y < graph.h; }

uint32_t* row(int32_t y) { return frame_row(y); }

}  // namespace

uint32_t* frame_row(int32_t y) {
    int32_t r = y + graph.top;
    if (r >= graph.h) r -= graph.h;
    return graph.pixels + static_cast<size_t>(r) * graph.w;
}

void frame_plot(int32_t x, int32_t y, uint32_t rgb) {
    if (!graph.pixels || !on_picture(x, y)) return;
    row(y)[x] = rgb;
    graph.dirty = true;
}

void frame_hline(int32_t x1, int32_t x2, int32_t y, uint32_t rgb) {
    if (x1 > x2) std::swap(x1, x2);
    if (!graph.pixels || y < 0 || y >= graph.h || x2 < 0 || x1 >= graph.w) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, graph.w - 1);
    std::fill(row(y) + x1, row(y) + x2 + 1, rgb);
    graph.dirty = true;
}

void frame_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t rgb) {
    GraphPoint a = {x1, y1}, b = {x2, y2};
    if (!graph_clip_to(&a, &b, {0, 0, graph.w - 1, graph.h - 1, 0, 0})) return;
    if (a.y == b.y) {
        frame_hline(a.x, b.x, a.y, rgb);
        return;
    }
    // Bresenham over the clipped segment; 64-bit terms keep long lines exact.
    int64_t dx = std::llabs(static_cast<int64_t>(b.x) - a.x), dy = -std::llabs(static_cast<int64_t>(b.y) - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int64_t err = dx + dy;
    for (;;) {
        frame_plot(a.x, a.y, rgb);
        if (a.x == b.x && a.y == b.y) break;
        int64_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            a.x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            a.y += sy;
        }
    }
}

void frame_fill(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t rgb) {
    if (y1 > y2) std::swap(y1, y2);
    y1 = std::max(y1, 0);
    y2 = std::min(y2, graph.h - 1);
    for (int32_t y = y1; y <= y2; y++) frame_hline(x1, x2, y, rgb);
}

uint32_t frame_pixel(int32_t x, int32_t y) { return graph.pixels && on_picture(x, y) ? row(y)[x] : 0; }

// The glyph's pixels are x + 1 .. x + 8; paper null draws only the set bits.
void frame_glyph(int32_t x, int32_t y, uint8_t code, uint32_t ink, const uint32_t* paper) {
    const unsigned char* bits = font8x16 + code * GLYPH_H;
    if (graph.pixels && x >= -1 && y >= 0 && x + GLYPH_W < graph.w && y + GLYPH_H <= graph.h) {
        // The whole cell is on the picture: rows are written without a test per pixel.
        for (int r = 0; r < GLYPH_H; r++) {
            uint32_t* p = row(y + r) + x + 1;
            for (int c = 0; c < GLYPH_W; c++) {
                if (bits[r] & (0x80 >> c))
                    p[c] = ink;
                else if (paper)
                    p[c] = *paper;
            }
        }
        graph.dirty = true;
        return;
    }
    for (int r = 0; r < GLYPH_H; r++)
        for (int c = 0; c < GLYPH_W; c++) {
            if (bits[r] & (0x80 >> c))
                frame_plot(x + 1 + c, y + r, ink);
            else if (paper)
                frame_plot(x + 1 + c, y + r, *paper);
        }
}

// The rows move up by turning the ring of rows; only the rows that come in are written.
void frame_scroll(int32_t rows, uint32_t fill) {
    if (!graph.pixels || rows <= 0) return;
    if (rows >= graph.h) {
        graph.top = 0;
        for (int32_t y = 0; y < graph.h; y++) std::fill(row(y), row(y) + graph.w, fill);
    } else {
        // The picture is shown again rows higher up: what it no longer covers at the bottom keeps
        // the pixels that were there, now also found rows higher.
        graph.top = (graph.top + rows) % graph.h;
        for (int32_t y = std::max(graph.h - rows, rows); y < graph.h; y++)
            std::copy(row(y - rows), row(y - rows) + graph.w, row(y));
    }
    graph.dirty = true;
}
