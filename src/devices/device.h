// The device layer: console text, keys, line editing, event polling and break handling,
// drawn by the terminal driver or the graphics driver.
#pragma once
#include <cstdint>

enum : uint16_t {
    KEY_LEFT = 0xFF04,
    KEY_RIGHT = 0xFF05,
    KEY_INSERT = 0xFF10,
    KEY_HOME = 0xFF11,
    KEY_END = 0xFF12,
    KEY_STOPPING = 0xFFFF,  // the run is stopping
};

int device_open(int graphics);
int device_close(int result);
void device_write(const char* text);
void device_write_bytes(const char* bytes, int32_t n);  // like device_write for text that may hold NUL
void device_write_format(const char* format, ...) __attribute__((format(printf, 1, 2)));
void device_clear();
void device_erase_to_eol();
void device_move_to(int x, int y);
int device_cursor_x();
int device_cursor_y();
void device_set_text_colours(int fg, int bg);
int device_text_width(const char* text);
int device_text_height(const char* text);
int device_poll(int wait);
int device_key_waiting();
uint16_t device_read_key();
void device_push_key(uint16_t code);
void device_flush_keys();
char* device_read_line(char* buffer, int size);
void device_delay(int32_t ms);
void device_beep();
bool device_graphics_active();
bool device_input_ended();  // standard input (not a terminal) has reached its end
