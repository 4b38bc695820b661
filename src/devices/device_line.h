// The line editor's shared pieces: the edited text and the key rules, used by the console
// editor (device_line.cpp) and the one on the graphics window (device_line_picture.cpp).
#pragma once
#include <cstdint>

struct LineEdit {
    char* text;      // the caller's buffer, kept NUL-terminated
    int size;        // capacity including the terminator
    int len, pos;    // text length, cursor index
    bool overwrite;  // Insert toggles between inserting and replacing
    int ox, oy;      // console position where the text starts
};

// One key; returns false when the line is to be returned as it stands.
bool line_apply_key(LineEdit& e, uint16_t code);
// The edit ended by a break or the end of input: the text is emptied (and a break reported).
char* line_stopped(LineEdit& e, int poll_result);
// The editor on the graphics window.
char* line_read_picture(char* buffer, int size);
void line_clear_after_picture();  // the cell after the picture's cursor
