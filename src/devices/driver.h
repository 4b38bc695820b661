// The screen driver operations the device layer calls. A null entry means the device layer
// answers that operation itself for this kind of screen. Every drawing operation clips to the
// screen itself, so no coordinate can reach outside the picture.
#pragma once
#include <cstdint>

struct DeviceDriver {
    const char* name;
    int (*open)();                         // 1 success, 0 failure
    void (*close)();
    void (*refresh)();                     // start of each poll, before shut-down and beeps
    int (*poll)();                         // -2 break, 0 nothing, > 0 events; never waits
    void (*write)(const char* bytes, int32_t n);
    void (*clear)();
    int (*cursor_x)();
    int (*cursor_y)();
    void (*move_to)(int x, int y);         // already range-checked
    void (*set_colours)(int fg, int bg);   // bg -1 keeps the background
    void (*set_colour)(int fg);            // a valid colour number (palette index or RGB)
    int (*text_width)(const char* text);
    int (*text_height)(const char* text);
    void (*plot)(int x, int y);            // screen coordinates
    int32_t (*pixel)(int x, int y);        // a colour number; 0 outside the screen
    void (*line)(int x1, int y1, int x2, int y2);
    void (*box)(int x1, int y1, int x2, int y2, int fill);
    void (*pen_enable)(int on);
    int (*pen_query)(int code);
    void (*hline)(int x1, int x2, int y);  // both ends included, either order
    void (*wait)(int ms);                  // sleeps until an event or ms; null: standard input's wait
    void (*present)();                     // shows the picture now (before every wait)
};

extern const DeviceDriver term_driver;
extern const DeviceDriver graph_driver;
