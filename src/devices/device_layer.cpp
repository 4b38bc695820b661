// The device layer's console half: start-up and shut-down, text output, cursor and colours.
#include <sys/utsname.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devices/device_state.h"
#include "devices/graph_window.h"
#include "devices/term.h"
#include "runtime/platform.h"

DeviceState device_state;
DeviceHooks device_hooks = {};

namespace {

constexpr int GLYPH_WIDTH = 8;
constexpr int GLYPH_HEIGHT = 16;

// Packs the release numbers into one word: a release starting "5.15" gives 5 * 256 + 15 = 1295. A
// number that does not parse stays 0, and a failed uname gives 0 as well.
int32_t kernel_version() {
    struct utsname u;
    if (uname(&u) != 0) return 0;
    int major = 0, minor = 0;
    std::sscanf(u.release, "%d.%d", &major, &minor);
    return major * 256 + minor;
}

const DeviceDriver* drv() { return device_state.driver; }

}  // namespace

void device_attach_runtime() { runtime_console = {device_write, device_child_begin, device_child_end}; }

int device_open(int graphics) {
    DeviceState& d = device_state;
    d.sound_available = device_hooks.sound_start ? device_hooks.sound_start() : false;
    if (device_hooks.files_start) device_hooks.files_start();
    d.graphics = graphics != 0;
    // Equal indices mean an empty key ring, so keys left from an earlier session are dropped.
    d.key_read = d.key_write = 0;
    d.hold_input_end = false;
    d.bold = d.underline = d.reverse = 0;
    // The terminal is opened even for a graphics run, and device_close closes it in both cases.
    // graph_driver takes over only after its own open succeeded; a failure ends the process with
    // status 1.
    d.driver = &term_driver;
    term_driver.open();
    if (d.graphics) {
        if (!graph_driver.open()) std::exit(1);
        d.driver = &graph_driver;
    }
    // device_write_bytes sends text to the graphics driver only while open is set too; until here
    // it goes to the terminal.
    d.open = true;
    graph_window_reset();
    if (device_hooks.window_reset) device_hooks.window_reset();
    if (d.graphics) {
        d.fg = 0;
        d.bg = 15;
        if (drv()->set_colours) drv()->set_colours(0, 15);
    } else {
        d.fg = 7;
        d.bg = 0;
        term_set_colours(7, 0);
    }
    d.os_version = kernel_version();
    // The hook gets the highest coordinates, not the sizes: 80 by 24 gives 79 and 23. The call has
    // to follow the terminal's open, which sets os_name.
    if (device_hooks.system_vars)
        device_hooks.system_vars(d.os_version, d.os_name, d.width - 1, d.height - 1, 4);
    break_install();
    return 1;
}

int device_close(int result) {
    (void)result;  // only the graphics refresh hook would see it, and it ignores it
    DeviceState& d = device_state;
    if (!d.open) return 1;
    // Break text still waiting is written before the drivers are closed.
    break_flush_text();
    if (d.graphics && drv()->refresh) drv()->refresh();
    if (d.sound_available && device_hooks.sound_stop) device_hooks.sound_stop();
    if (device_hooks.files_stop) device_hooks.files_stop();
    if (d.graphics && drv()->close) drv()->close();
    term_driver.close();
    break_remove();
    // With the driver back on the terminal, later drv() calls still have a target, and a second
    // close returns at the open test.
    d.open = false;
    d.graphics = false;
    d.driver = &term_driver;
    return 1;
}

void device_write(const char* text) { device_write_bytes(text, static_cast<int32_t>(std::strlen(text))); }

void device_write_bytes(const char* bytes, int32_t n) {
    if (n <= 0) return;
    if (device_state.open && device_state.graphics)
        drv()->write(bytes, n);
    else
        term_write(bytes, n);
}

void device_write_format(const char* format, ...) {
    char buffer[1024];  // longer output is cut at the buffer's end
    va_list args;
    va_start(args, format);
    // vsnprintf terminates the buffer even when it cuts the text at 1023 bytes, so device_write
    // can measure it.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    device_write(buffer);
}

void device_flush() {
    term_io.flush();
    if (device_state.open && device_state.graphics && drv()->present) drv()->present();
}

void device_set_title(const char* name) { device_state.title = name; }

int device_output_error() { return term_io_out_error(); }

void device_child_begin() {
    // Flushed first, so that text already written appears ahead of the child's output.
    device_flush();
    if (term.opened && term.raw_input) term_io_restore_now();
}

void device_child_end() {
    if (term.opened && term.raw_input) term_io_reapply();
}

void device_clear() {
    if (device_state.open && device_state.graphics)
        drv()->clear();
    else
        term_clear();
}

void device_erase_to_eol() { device_write("\033[K"); }

void device_move_to(int x, int y) {
    if (x < 0 || y < 0 || x > device_state.width || y > device_state.height) return;
    drv()->move_to(x, y);
}

int device_cursor_x() { return drv()->cursor_x(); }
int device_cursor_y() { return drv()->cursor_y(); }

// The cursor counts from 0, the result from 1. On the graphics screen pixels become character
// cells: x = 20 gives 20 / 8 + 1 = 3, on the text screen 21.
int device_xpos() {
    int x = device_cursor_x();
    return device_state.graphics ? x / device_text_width("0") + 1 : x + 1;
}

int device_ypos() {
    int y = device_cursor_y();
    return device_state.graphics ? y / device_text_height("0") + 1 : y + 1;
}

void device_set_text_colours(int fg, int bg) {
    if (device_state.graphics) {
        // -1 keeps the stored background. The text screen hands the value to term_set_colours
        // unchanged.
        if (bg == -1) bg = device_state.bg;
        device_state.fg = fg;
        device_state.bg = bg;
        if (drv()->set_colours) drv()->set_colours(fg, bg);
        return;
    }
    term_set_colours(fg, bg);
}

// The text screen's colours are read from term, since device_set_text_colours leaves
// device_state.fg and bg untouched there.
void device_text_colours(int* fg, int* bg) {
    *fg = device_state.graphics ? device_state.fg : term.fg;
    *bg = device_state.graphics ? device_state.bg : term.bg;
}

// Counts bytes: "AB" is 16 pixels wide on the graphics screen and 2 columns on the text screen.
int device_text_width(const char* text) {
    int n = static_cast<int>(std::strlen(text));
    return device_state.graphics ? GLYPH_WIDTH * n : n;
}

int device_text_height(const char*) { return device_state.graphics ? GLYPH_HEIGHT : 1; }

int device_screen_width() { return device_state.width; }
int device_screen_height() { return device_state.height; }
const char* device_os_name() { return device_state.os_name; }
bool device_graphics_active() { return device_state.open && device_state.graphics; }
