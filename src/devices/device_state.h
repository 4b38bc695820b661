// The console state shared by the files of the device layer.
#pragma once
#include <cstdint>

#include "devices/device.h"
#include "devices/driver.h"

struct DeviceState {
    bool open;                      // between device_open and device_close
    bool graphics;                  // the graphics screen was chosen at start-up
    const DeviceDriver* driver = &term_driver;  // the driver of the chosen screen
    int32_t width = 80, height = 24;  // W and H: pixels, or columns and rows of the text screen
    int32_t fg = 7, bg = 0;         // stored colour indices (text screen: the start-up 7 on 0)
    int32_t bold, underline, reverse;  // text attributes of the graphics screen
    uint16_t keys[KEY_RING_SIZE];   // the key ring
    int32_t key_read, key_write;    // ring indices, both advance modulo the ring size
    bool sound_available;           // result of the sound start
    int32_t os_version;             // OSVER word: kernel major * 256 + minor
    char os_name[64];               // OSNAME as the terminal driver sets it
    bool hold_input_end;            // a last line without line feed was just returned
    bool window;                    // the graphics screen is shown in a window (keys come from it)
    const char* title;              // the program's name, for the window title (kept by the caller)
};
extern DeviceState device_state;

inline bool device_ring_empty() { return device_state.key_read == device_state.key_write; }

// The break handler (device_break.cpp)
void break_install();
void break_remove();
void break_flush_text();  // writes the first break's text when a stream had to wait for it
void break_note();        // a break the graphics driver saw (Ctrl-C or closing the window)
int break_total();        // breaks so far in this process
