// The graphics driver: a 32-bit framebuffer of the mode size, shown in a window when there is
// a display. Without one (or when the window cannot be opened) the picture stays in memory and
// the console is mirrored on standard output with keys from standard input, as on the text
// screen, so programs and tests can run and read their drawing back anywhere.
#include <cstdlib>
#include <cstring>

#include "devices/device_state.h"
#include "devices/graph.h"
#include "devices/graph_window.h"
#include "devices/term.h"
#include "runtime/errors.h"

GraphState graph;
GraphWindowIo graph_io = graph_io_sdl;

namespace {

constexpr int WHITE = 15;
const char* const CLOSING_LINE = "VGA: Press any key to exit...";

void clear_picture() {
    graph.cx = graph.cy = 0;
    frame_fill(0, 0, graph.w - 1, graph.h - 1, colour_rgb(WHITE));
}

int graph_open() {
    GraphMode mode;
    if (!graph_mode_choose(&mode)) return 0;
    std::free(graph.pixels);
    graph = {};
    graph.pixels = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(mode.w) * mode.h, sizeof(uint32_t)));
    if (!graph.pixels) error_fatal("VGA: Cannot setup mode %dx%dx%d", mode.w, mode.h, mode.bpp);
    graph.w = mode.w;
    graph.h = mode.h;
    graph.bpp = mode.bpp;
    graph.rows = mode.h / GLYPH_H;
    device_state.width = mode.w;
    device_state.height = mode.h;
    clear_picture();
    const char* title = device_state.title && *device_state.title ? device_state.title : "vornrun";
    graph.window = graph_io.open(title);
    device_state.window = graph.window;
    return 1;
}

// A window still open shows the closing line and waits for a key; the picture is written
// first, so it shows what the window shows.
void graph_close() {
    bool waits = graph.window && !graph_io.closed();
    if (waits) {
        graph.cx = 0;
        graph.cy = (graph.rows - 1) * GLYPH_H;
        graph_text(CLOSING_LINE, static_cast<int32_t>(std::strlen(CLOSING_LINE)));
    }
    if (const char* shot = std::getenv("VNSHOT"); shot && *shot) graph_shot(shot);
    if (waits) graph_io.wait_end_key();
    if (graph.window) graph_io.close();
    std::free(graph.pixels);
    graph = {};
    device_state.window = false;
}

void graph_refresh() {
    if (graph.window) graph_io.present(false);
}

int graph_poll() {
    if (!graph.window) return term_poll();
    int r = graph_io.poll();
    if (r == -2) break_note();
    return r;
}

void graph_write(const char* bytes, int32_t n) {
    graph_text(bytes, n);
    if (!graph.window) term_write(bytes, n);
}

void graph_clear() {
    clear_picture();
    if (!graph.window) term_clear();
}

int graph_cursor_x() { return graph.cx; }
int graph_cursor_y() { return graph.cy; }

void graph_move_to(int x, int y) {
    graph.cx = x;
    graph.cy = y;
    if (!graph.window) term_move_to(x / GLYPH_W, y / GLYPH_H);
}

void graph_set_colour(int fg) { graph.ink = colour_rgb(fg); }

void graph_set_colours(int fg, int) { graph.ink = colour_rgb(fg); }

void graph_plot(int x, int y) { frame_plot(x, y, graph.ink); }

int32_t graph_pixel(int x, int y) { return colour_number(frame_pixel(x, y)); }

void graph_line(int x1, int y1, int x2, int y2) { frame_line(x1, y1, x2, y2, graph.ink); }

void graph_box(int x1, int y1, int x2, int y2, int fill) {
    if (fill) {
        frame_fill(x1, y1, x2, y2, graph.ink);
        return;
    }
    frame_line(x1, y1, x1, y2, graph.ink);
    frame_line(x1, y2, x2, y2, graph.ink);
    frame_line(x2, y2, x2, y1, graph.ink);
    frame_line(x2, y1, x1, y1, graph.ink);
}

void graph_pen_enable(int on) { graph.pen.enabled = on != 0; }

void graph_hline(int x1, int x2, int y) { frame_hline(x1, x2, y, graph.ink); }

void graph_wait(int ms) {
    if (graph.window)
        graph_io.wait(ms);
    else
        term_io.in_wait(ms);
}

void graph_present() {
    if (graph.window) graph_io.present(true);
}

}  // namespace

const DeviceDriver graph_driver = {
    .name = "graphics",
    .open = graph_open,
    .close = graph_close,
    .refresh = graph_refresh,
    .poll = graph_poll,
    .write = graph_write,
    .clear = graph_clear,
    .cursor_x = graph_cursor_x,
    .cursor_y = graph_cursor_y,
    .move_to = graph_move_to,
    .set_colours = graph_set_colours,
    .set_colour = graph_set_colour,
    .text_width = nullptr,
    .text_height = nullptr,
    .plot = graph_plot,
    .pixel = graph_pixel,
    .line = graph_line,
    .box = graph_box,
    .pen_enable = graph_pen_enable,
    .pen_query = pen_answer,
    .hline = graph_hline,
    .wait = graph_wait,
    .present = graph_present,
};
