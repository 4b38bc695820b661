// The device layer: console text, keys, line editing, event polling and break handling,
// drawn by the terminal driver or the graphics driver.
#pragma once
#include <cstdint>

// Key codes: below 0xFF00 a character byte, 0xFF01..0xFFFC special keys.
enum : uint16_t {
    KEY_BACKSPACE = 8,
    KEY_TAB = 9,
    KEY_ENTER = 10,
    KEY_ESCAPE = 27,
    KEY_DELETE = 127,
    KEY_PAGE_UP = 0xFF01,
    KEY_PAGE_DOWN = 0xFF02,
    KEY_LEFT = 0xFF04,
    KEY_RIGHT = 0xFF05,
    KEY_UP = 0xFF09,
    KEY_DOWN = 0xFF0A,
    KEY_INSERT = 0xFF10,
    KEY_HOME = 0xFF11,
    KEY_END = 0xFF12,
    KEY_F1 = 0xFFF1,  // F1..F10 are 0xFFF1..0xFFFA
    KEY_F11 = 0xFFFB,
    KEY_F12 = 0xFFFC,
    KEY_STOPPING = 0xFFFF,  // the run is stopping (break, or standard input has ended)
};

inline constexpr int KEY_RING_SIZE = 128;

// Start and stop steps of other layers (sound, file system, graphics window, system variables).
// Every pointer may stay null; the device layer then skips that step.
struct DeviceHooks {
    bool (*sound_start)();      // returns whether sound is available
    void (*sound_stop)();       // pending background notes are discarded
    void (*sound_service)();    // advance the background note queue (called by every poll)
    void (*sound_beep)();       // the sound layer's beep; null: BEL on a terminal
    void (*break_report)();     // a wait of the device layer met the break key: report it
    void (*files_start)();
    void (*files_stop)();
    void (*window_reset)();     // viewport and world window to the whole screen
    // OSVER, OSNAME, XMAX, YMAX and BPP as the device start sets them
    void (*system_vars)(int32_t os_version, const char* os_name, int32_t xmax, int32_t ymax,
                        int32_t bpp);
};
extern DeviceHooks device_hooks;

// The graphics pen position: the base of STEP, read by POINT(0) and POINT(1), (0, 0) at the
// start of a program and after CLS.
struct GraphPen {
    int32_t x, y;
};
extern GraphPen graph_pen;

// Installs the console write and child-process steps the runtime calls (error frames, RUN).
void device_attach_runtime();
void device_set_title(const char* name);  // the window title: the program's name, kept by the caller
int device_open(int graphics);
int device_close(int result);
void device_write(const char* text);
void device_write_bytes(const char* bytes, int32_t n);  // like device_write for text that may hold NUL
void device_write_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
void device_flush();  // push buffered console output out (before waits and external commands)
int device_output_error();  // after a last flush: errno of a failed write to standard output, or 0
// Around a child process (RUN, the RUN() function): the terminal goes back to the settings it
// had at start-up while the child runs, and raw mode returns afterwards.
void device_child_begin();
void device_child_end();
void device_clear();
void device_erase_to_eol();
void device_move_to(int x, int y);
int device_cursor_x();
int device_cursor_y();
int device_xpos();  // XPOS: the text column counted from 1
int device_ypos();  // YPOS: the text row counted from 1
void device_set_text_colours(int fg, int bg);
void device_text_colours(int* fg, int* bg);  // the colours text is written in now
int device_text_width(const char* text);
int device_text_height(const char* text);
int device_screen_width();   // W: pixels, or 80 columns on the text screen
int device_screen_height();  // H: pixels, or 24 rows on the text screen
const char* device_os_name();  // "Unix/Terminal:<TERM>" or "Unix/Stream" once open

// Events and keys. device_poll(1) returns -2 on a break and -1 once standard input has
// ended with nothing buffered; device_poll(0) never waits.
int device_poll(int wait);
int device_key_waiting();
uint16_t device_read_key();
void device_push_key(uint16_t code);
void device_flush_keys();
char* device_read_line(char* buffer, int size);
void device_delay(int32_t ms);
// The waits of sound and PLAY: a poll without waiting that reports a break key, true while
// the run is breaking; and a sleep until the millisecond clock reaches end, in slices of at
// most 10 ms with a poll before each, false when a break cut it short.
bool device_breaking();
bool device_poll_break();
bool device_wait_until(int64_t end_ms);
void device_beep();
bool device_graphics_active();
// Standard input has reached its end and nothing read from it is left over. After the line
// editor returned a last line that had no line feed, this stays false until the next read.
bool device_input_ended();
