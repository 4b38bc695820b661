// Graphics on the text screen: a pixel is a character cell; the shadow buffer remembers what
// the primitives drew so that POINT can read it back. The cells record the device layer's
// stored colour indices, which COLOR on the text screen leaves at 7 on 0, so every drawn cell
// reads back 7 and a filled one 0, whatever console colour it shows.
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <utility>

#include "devices/device_state.h"
#include "devices/graph_window.h"
#include "devices/term.h"

namespace {

constexpr char PIXEL_CHAR = '@';

bool in_shadow(int x, int y) {
    return term.shadow && x >= 0 && y >= 0 && x < device_state.width && y < device_state.height;
}

void shadow_set(int x, int y, char c, int fg, int bg) {
    if (!in_shadow(x, y)) return;
    uint8_t* cell = term.shadow + (static_cast<size_t>(y) * device_state.width + x) * 3;
    cell[0] = static_cast<uint8_t>(c);
    cell[1] = static_cast<uint8_t>(fg);
    cell[2] = static_cast<uint8_t>(bg);
}

// One character at cell (x, y); the followed cursor is put back afterwards. A stream gets no
// bytes: drawing there would scatter characters through the text.
void put_cell(int x, int y, char c) {
    if (!term.drawing || x < 0 || y < 0 || x >= device_state.width || y >= device_state.height) return;
    int col = term.col, row = term.row;
    term_move_to(x, y);
    term_out(&c, 1);
    term_move_to(col, row);
}

}  // namespace

void term_screen_open() {
    size_t n = static_cast<size_t>(device_state.width) * device_state.height * 3;
    std::free(term.shadow);
    term.shadow = static_cast<uint8_t*>(std::calloc(n, 1));
}

void term_screen_close() {
    std::free(term.shadow);
    term.shadow = nullptr;
}

void term_plot(int x, int y) {
    put_cell(x, y, PIXEL_CHAR);
    shadow_set(x, y, PIXEL_CHAR, device_state.fg, device_state.bg);
}

int32_t term_pixel(int x, int y) {
    if (!in_shadow(x, y)) return 0;
    const uint8_t* cell = term.shadow + (static_cast<size_t>(y) * device_state.width + x) * 3;
    return static_cast<int8_t>(cell[1]);
}

void term_line(int x1, int y1, int x2, int y2) {
    GraphPoint a = {x1, y1}, b = {x2, y2};
    if (!graph_clip_to(&a, &b, {0, 0, device_state.width - 1, device_state.height - 1, 0, 0})) return;
    x1 = a.x, y1 = a.y, x2 = b.x, y2 = b.y;
    int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        term_plot(x1, y1);
        if (x1 == x2 && y1 == y2) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x1 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y1 += sy;
        }
    }
}

void term_box(int x1, int y1, int x2, int y2, int fill) {
    int fg = term.fg, bg = term.bg;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Only the cells on the screen are visited; the edges stay where the corners put them.
    int cx1 = std::max(x1, 0), cy1 = std::max(y1, 0);
    int cx2 = std::min(x2, device_state.width - 1), cy2 = std::min(y2, device_state.height - 1);
    if (fill) {
        term_set_colours(bg, fg);
        for (int y = cy1; y <= cy2; y++)
            for (int x = cx1; x <= cx2; x++) {
                put_cell(x, y, ' ');
                shadow_set(x, y, ' ', device_state.bg, device_state.fg);
            }
        term_set_colours(fg, bg);
    } else {
        for (int y = cy1; y <= cy2; y++)
            for (int x = cx1; x <= cx2; x++) {
                bool edge_x = x == x1 || x == x2, edge_y = y == y1 || y == y2;
                if (!edge_x && !edge_y) continue;
                char c = edge_x && edge_y ? '+' : edge_y ? '-' : '|';
                put_cell(x, y, c);
                shadow_set(x, y, c, device_state.fg, device_state.bg);
            }
    }
    term_io.flush();
}
