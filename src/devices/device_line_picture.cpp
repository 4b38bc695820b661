// The line editor on the graphics window: the text is drawn at the cursor where editing began
// and redrawn after every batch of keys, with a three-pixel editing cursor.
#include <cstring>

#include "devices/device_line.h"
#include "devices/device_state.h"
#include "devices/graph.h"
#include "devices/graph_window.h"
#include "runtime/errors.h"

namespace {

struct PictureLine {
    LineEdit e;
    int32_t lines;     // most screen lines the text has taken so far
    GraphPoint shown;  // where the editing cursor was drawn last
    bool cursor;       // it is on the picture
};

// Draws in the background colour, then returns to the foreground.
void paint_background(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    uint32_t ink = graph.ink;
    graph.ink = colour_rgb(device_state.bg);
    frame_fill(x1, y1, x2, y2, graph.ink);
    graph.ink = ink;
}

// The text at the origin and the cell after it cleared.
void draw_text(const LineEdit& e) {
    graph.cx = e.ox;
    graph.cy = e.oy;
    graph_text(e.text, e.len);
    line_clear_after_picture();
}

// Where the editing cursor stands: text that wrapped lands one cell further in per line.
GraphPoint cursor_at(const LineEdit& e) {
    int32_t w = e.ox + GLYPH_W * e.pos;
    int32_t l = w / graph.w;
    return {w - l * graph.w + l * GLYPH_W, e.oy + l * GLYPH_H};
}

// The cursor stands in the cell's first column, which no glyph covers: it is wiped explicitly.
void hide_cursor(PictureLine& p) {
    if (p.cursor) paint_background(p.shown.x, p.shown.y, p.shown.x, p.shown.y + 2);
    p.cursor = false;
}

void redraw(PictureLine& p) {
    LineEdit& e = p.e;
    hide_cursor(p);
    draw_text(e);
    int32_t l = (e.ox + GLYPH_W * e.len) / graph.w;
    if (l > p.lines) {
        p.lines = l;
        // The screen scrolled under the text: its origin moved up.
        while (graph.rows * GLYPH_H <= e.oy + l * GLYPH_H && e.oy >= GLYPH_H) e.oy -= GLYPH_H;
    }
    p.shown = cursor_at(e);
    p.cursor = true;
    for (int i = 0; i < 3; i++) frame_plot(p.shown.x, p.shown.y + i, graph.ink);
}

char* finish(PictureLine& p) {
    hide_cursor(p);
    draw_text(p.e);
    return p.e.text;
}

}  // namespace

// The cell after the cursor in the background colour; at the right edge the rest of the line.
void line_clear_after_picture() {
    if (graph.cx + GLYPH_W >= graph.w)
        frame_fill(graph.cx, graph.cy, graph.w - 1, graph.cy + GLYPH_H, colour_rgb(15));
    else
        paint_background(graph.cx, graph.cy, graph.cx + GLYPH_W, graph.cy + GLYPH_H);
}

char* line_read_picture(char* buffer, int size) {
    PictureLine p = {{buffer, size, 0, 0, false, graph.cx, graph.cy}, 0, {0, 0}, false};
    device_flush_keys();
    for (;;) {
        redraw(p);
        int r = device_poll(1);
        if (r < 0) return line_stopped(p.e, r);
        bool enter = false;
        while (device_key_waiting()) {
            uint16_t code = device_read_key();
            if (code == '\n' || code == '\r') enter = true;
            if (!line_apply_key(p.e, code)) return finish(p);
        }
        if (run_state == RS_BREAK || run_state == RS_BREAK_REPORTED) return line_stopped(p.e, -2);
        if (enter) return finish(p);
    }
}
