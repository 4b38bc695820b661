// The line editor of INPUT and LINE INPUT. Keys from a raw terminal are edited in place;
// a stream gives its bytes up to the next line feed, one line per call.
#include <cstring>

#include "devices/device_line.h"
#include "devices/device_state.h"
#include "devices/graph.h"
#include "devices/term.h"
#include "runtime/process.h"
#include "runtime/errors.h"

namespace {

// The graphics screen without a window edits on the console it mirrors; the line it returns
// goes onto the picture as well, with the cell after it cleared as the window's editor leaves it.
void echo_picture(const LineEdit& e) {
    if (!device_state.graphics) return;
    graph_text(e.text, e.len);
    line_clear_after_picture();
}

void finish(const LineEdit& e) {
    term_move_to(e.ox, e.oy);
    term_write(e.text, e.len);
    term_write(" ", 1);
    echo_picture(e);
}

// Piped input was never echoed, so the cursor is still at the origin; a move there could only
// go wrong, since without a terminal answer the followed row is a guess.
void finish_stream(const LineEdit& e) {
    term_write(e.text, e.len);
    term_write(" ", 1);
    echo_picture(e);
}

void redraw(LineEdit& e) {
    term_cursor_visible(false);
    term_move_to(e.ox, e.oy);
    term_write(e.text, e.len);
    term_write(" ", 1);
    // Text that ran past the last row has scrolled the console: the origin moved up.
    int lines = (e.ox + e.len + 1) / term.cols;
    if (e.oy + lines > term.rows - 1) e.oy = term.rows - 1 - lines < 0 ? 0 : term.rows - 1 - lines;
    int c = e.ox + e.pos;
    term_move_to(c % term.cols, e.oy + c / term.cols);
    term_cursor_visible(true);
}

void remove_at(LineEdit& e, int at) {
    std::memmove(e.text + at, e.text + at + 1, static_cast<size_t>(e.len - at));
    e.len--;
}

}  // namespace

bool line_apply_key(LineEdit& e, uint16_t code) {
    switch (code) {
    case 0:
    case '\n':
    case '\r':
        return true;
    case KEY_BACKSPACE:
        if (e.pos > 0) remove_at(e, --e.pos);
        else device_beep();
        return true;
    case KEY_DELETE:
        if (e.pos < e.len) remove_at(e, e.pos);
        else device_beep();
        return true;
    case KEY_LEFT:
        if (e.pos > 0) e.pos--;
        else device_beep();
        return true;
    case KEY_RIGHT:
        if (e.pos < e.len) e.pos++;
        else device_beep();
        return true;
    case KEY_HOME:
        e.pos = 0;
        return true;
    case KEY_END:
        e.pos = e.len;
        return true;
    case KEY_INSERT:
        e.overwrite = !e.overwrite;
        return true;
    case KEY_STOPPING:
        e.len = e.pos;
        e.text[e.len] = 0;
        return false;
    default:
        break;
    }
    if (code >= 0xFF00) return true;
    char c = static_cast<char>(code & 0xFF);
    if (e.overwrite && e.pos < e.len) {
        e.text[e.pos++] = c;
        return true;
    }
    if (e.len >= e.size - 1) {  // full: the key is refused
        device_beep();
        return true;
    }
    std::memmove(e.text + e.pos + 1, e.text + e.pos, static_cast<size_t>(e.len - e.pos + 1));
    e.text[e.pos++] = c;
    e.len++;
    return true;
}

char* line_stopped(LineEdit& e, int poll_result) {
    e.text[0] = 0;
    break_flush_text();
    if (poll_result == -2) process_report_break();
    return e.text;
}

namespace {

char* read_keys(LineEdit& e) {
    device_flush_keys();
    bool show = term.drawing;
    if (show) redraw(e);
    for (;;) {
        int r = device_poll(1);
        if (r < 0) return line_stopped(e, r);
        bool enter = false;
        while (device_key_waiting()) {
            uint16_t code = device_read_key();
            if (code == '\n' || code == '\r') enter = true;
            if (!line_apply_key(e, code)) {
                finish(e);
                return e.text;
            }
        }
        if (run_state == RS_BREAK || run_state == RS_BREAK_REPORTED) return line_stopped(e, -2);
        if (enter) break;
        if (show) redraw(e);
    }
    finish(e);
    return e.text;
}

void append(LineEdit& e, char c) {
    if (e.len < e.size - 1) e.text[e.len++] = c;  // the rest of an over-long line is dropped
    e.text[e.len] = 0;
}

// Stream input: a key already taken by a key read comes first, then the bytes up to LF.
char* read_stream(LineEdit& e) {
    while (!device_ring_empty()) {
        uint16_t code = device_read_key();
        if (code == '\n' || code == '\r') {
            if (code == '\r' && term_io.in_wait(0)) {
                int b = term_read_key_byte(0);
                if (b >= 0 && b != '\n') device_push_key(static_cast<uint16_t>(b));
            }
            finish_stream(e);
            return e.text;
        }
        if (code != 0 && code < 0xFF00) append(e, static_cast<char>(code));
    }
    for (;;) {
        if (run_state == RS_BREAK || run_state == RS_BREAK_REPORTED) return line_stopped(e, -2);
        int b = term_read_key_byte(31);
        if (b == TERM_IN_NONE) {
            if (device_hooks.sound_service) device_hooks.sound_service();
            continue;
        }
        if (b == TERM_IN_ENDED) {
            if (e.len == 0) return e.text;
            device_state.hold_input_end = true;
            break;
        }
        if (b == 3) return line_stopped(e, -2);
        if (b == '\n') break;
        if (b != 0) append(e, static_cast<char>(b));  // key 0 edits nothing, as on a terminal
    }
    if (e.len > 0 && e.text[e.len - 1] == '\r') e.text[--e.len] = 0;
    finish_stream(e);
    return e.text;
}

}  // namespace

char* device_read_line(char* buffer, int size) {
    if (size <= 0) return buffer;
    buffer[0] = 0;
    device_state.hold_input_end = false;
    device_flush();
    if (device_state.graphics && device_state.window) return line_read_picture(buffer, size);
    LineEdit e = {buffer, size, 0, 0, false, term.col, term.row};
    if (term.raw_input) return read_keys(e);
    return read_stream(e);
}
