// Console text on the graphics screen: glyphs of the 8x16 font, control codes, the escape
// sequences the console understands, wrapping and scrolling.
#include "devices/device_state.h"
#include "devices/graph.h"
#include "devices/graph_window.h"

namespace {

constexpr int WHITE = 15;
// Escape colour numbers (black, red, green, brown, blue, magenta, cyan, white) to palette indices.
constexpr int escape_to_palette[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The band of rows y .. y + 16 (inclusive) from x to the right edge, in white.
void erase_band(int32_t x, int32_t y) { frame_fill(x, y, graph.w - 1, y + GLYPH_H, colour_rgb(WHITE)); }

void set_text_colours(int32_t fg, int32_t bg) {
    device_state.fg = fg;
    device_state.bg = bg;
    graph.ink = colour_rgb(fg);
}

void attribute(int n) {
    DeviceState& d = device_state;
    if (n == 0) {
        d.bold = d.underline = d.reverse = 0;
        set_text_colours(0, WHITE);
    } else if (n == 1 || n == 21) {
        d.bold = n == 1;
    } else if (n == 4 || n == 24) {
        d.underline = n == 4;
    } else if (n == 7 || n == 27) {
        d.reverse = n == 7;
    } else if (n >= 30 && n <= 37) {
        set_text_colours(escape_to_palette[n - 30], d.bg);
    } else if (n >= 40 && n <= 47) {
        set_text_colours(d.fg, escape_to_palette[n - 40]);
    }
}

// ESC [ at s[i]; returns the index after the sequence (n when the text ends inside it).
int32_t escape(const char* s, int32_t i, int32_t n) {
    i += 2;
    int value = 0;
    while (i < n && s[i] >= '0' && s[i] <= '9') {
        if (value < 100000) value = value * 10 + (s[i] - '0');
        i++;
    }
    if (i >= n) return n;
    char final = s[i++];
    if (final == 'K') {
        erase_band(graph.cx, graph.cy);
    } else if (final == 'G') {
        int32_t x = GLYPH_W * value;
        if (x <= graph.w) graph.cx = x;
    } else if (final == 'm') {
        attribute(value);
    }
    return i;
}

void glyph(uint8_t code) {
    const DeviceState& d = device_state;
    if (graph.cx + GLYPH_W >= graph.w) graph_new_line();
    uint32_t fg = colour_rgb(d.fg), bg = colour_rgb(d.bg);
    uint32_t ink = d.reverse ? bg : fg, paper = d.reverse ? fg : bg;
    frame_glyph(graph.cx, graph.cy, code, ink, &paper);
    if (d.bold) frame_glyph(graph.cx - 1, graph.cy, code, ink, nullptr);
    if (d.underline) frame_hline(graph.cx, graph.cx + GLYPH_W, graph.cy + GLYPH_H - 1, fg);
    graph.cx += GLYPH_W;
}

}  // namespace

void graph_new_line() {
    graph.cx = 0;
    if (graph.cy < (graph.rows - 1) * GLYPH_H) {
        graph.cy += GLYPH_H;
        return;
    }
    frame_scroll(GLYPH_H, colour_rgb(WHITE));
    erase_band(0, graph.cy);
}

void graph_text(const char* s, int32_t n) {
    for (int32_t i = 0; i < n; i++) {
        uint8_t b = static_cast<uint8_t>(s[i]);
        switch (b) {
        case 0:
            break;
        case 7:
            device_beep();
            break;
        case 9:
            graph.cx = (graph.cx / GRAPH_TAB + 1) * GRAPH_TAB;
            break;
        case 10:
            graph_new_line();
            break;
        case 12:
            graph.cx = graph.cy = 0;
            frame_fill(0, 0, graph.w - 1, graph.h - 1, colour_rgb(WHITE));
            break;
        case 13:
            graph.cx = 0;
            erase_band(0, graph.cy);
            break;
        case 27:
            if (i + 1 < n && s[i + 1] == '[') i = escape(s, i, n) - 1;
            break;
        default:
            glyph(b);
            break;
        }
    }
}
