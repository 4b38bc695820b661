// The terminal driver: the text screen of 80 x 24 cells. On a terminal it draws with ANSI
// sequences; on a stream (file, pipe) only text is written and the cursor is followed.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devices/device_state.h"
#include "devices/term.h"

TermState term;

namespace {

constexpr int TEXT_COLS = 80;
constexpr int TEXT_ROWS = 24;

// Escape colour numbers (black, red, green, brown, blue, magenta, cyan, white) to palette
// indices; the same table turns a palette index 0-7 into its ANSI colour number.
constexpr int escape_to_palette[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void new_line() {
    term.col = 0;
    if (term.row < term.rows - 1) term.row++;
}

void advance(int n) {
    term.col += n;
    while (term.col >= term.cols) {
        term.col -= term.cols;
        if (term.row < term.rows - 1) term.row++;
    }
}

void emit_colours() {
    if (!term.drawing) return;
    if (term.fg == 7 && term.bg == 0) {
        term_out("\033[0m", 4);
        return;
    }
    int f = escape_to_palette[term.fg & 7] + (term.fg & 8 ? 90 : 30);
    int b = escape_to_palette[term.bg & 7] + (term.bg & 8 ? 100 : 40);
    char seq[24];
    int n = std::snprintf(seq, sizeof seq, "\033[0;%d;%dm", f, b);
    term_out(seq, static_cast<size_t>(n));
}

// ESC [ n m on the text screen: the stored indices stay those of the start-up (7 on 0).
void attribute(int n) {
    int sf = device_state.fg, sb = device_state.bg;
    if (n == 0 || n == 21) {
        term_set_colours(7, 0);
    } else if (n == 1) {
        term_set_colours(14, 0);
    } else if (n == 7) {
        term_set_colours(sb, sf);
    } else if (n == 27) {
        term_set_colours(sf, sb);
    } else if (n >= 30 && n <= 37) {
        term_set_colours(escape_to_palette[n - 30], -1);
    } else if (n >= 40 && n <= 47) {
        term_set_colours(sf, escape_to_palette[n - 40]);
    }
}

// ESC [ at s[i]; returns the index after the sequence (n when the text ends inside it).
int32_t escape(const char* s, int32_t i, int32_t n) {
    i += 2;
    int value = 0, digits = 0;
    while (i < n && digits < 2 && s[i] >= '0' && s[i] <= '9') {
        value = value * 10 + (s[i] - '0');
        digits++;
        i++;
    }
    if (i >= n) return n;
    char final = s[i++];
    if (final == 'G') {
        if (value >= 1 && value <= device_state.width) term_move_col(value - 1);
    } else if (final == 'K') {
        term_erase_to_eol();
    } else if (final == 'm') {
        attribute(value);
    }
    return i;
}

void tab() {
    term_out("\t", 1);
    advance((term.col / 8 + 1) * 8 - term.col);
}

int term_open() {
    term_keys_reset();
    term.raw_input = term_io.start();
    term.drawing = term_io.out_terminal;
    term.opened = true;
    term.input_ended = false;
    term.cols = TEXT_COLS;
    term.rows = TEXT_ROWS;
    if (term.drawing) term_io.size(&term.cols, &term.rows);
    if (term.col >= term.cols) term.col = term.cols - 1;
    if (term.row >= term.rows) term.row = term.rows - 1;
    const char* name = std::getenv("TERM");
    term_keys_load(name);
    if (name)
        std::snprintf(device_state.os_name, sizeof device_state.os_name, "Unix/Terminal:%s", name);
    else
        std::snprintf(device_state.os_name, sizeof device_state.os_name, "Unix/Stream");
    device_state.width = TEXT_COLS;
    device_state.height = TEXT_ROWS;
    term_screen_open();
    if (term.drawing && term.raw_input) term_query_cursor();
    return 1;
}

void term_close() {
    term.report_row = term.report_col = 0;
    term_screen_close();
    if (term.drawing) term_out("\033[0m\033[?25h", 10);
    term_io.flush();
    term.opened = false;
    term_io.stop();
    term.drawing = false;
    term.raw_input = false;
}

int term_cursor_x() { return term.col; }
int term_cursor_y() { return term.row; }
void term_set_colour(int fg) { term_set_colours(fg, -1); }
void term_write_op(const char* bytes, int32_t n) { term_write(bytes, n); }

}  // namespace

void term_out(const char* bytes, size_t n) { term_io.out(bytes, n); }

void term_write(const char* s, int32_t n) {
    int32_t i = 0;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 32) {
            int32_t j = i + 1;
            while (j < n && static_cast<unsigned char>(s[j]) >= 32) j++;
            term_out(s + i, static_cast<size_t>(j - i));
            advance(j - i);
            i = j;
            continue;
        }
        i++;
        switch (c) {
        case 0:
            break;
        case '\t':
            tab();
            break;
        case '\n':
            term_out("\n", 1);
            new_line();
            break;
        case '\r':
            term_out("\r", 1);
            term.col = 0;
            break;
        case '\f':
            if (term.opened)
                term_clear();
            else
                term_out("\f", 1);
            break;
        case 8:
            term_out("\b", 1);
            if (term.col > 0) term.col--;
            break;
        case 27:
            if (i < n && s[i] == '[') i = escape(s, i - 1, n);
            break;
        default:
            term_out(reinterpret_cast<const char*>(&c), 1);
            break;
        }
    }
}

void term_set_colours(int fg, int bg) {
    if (fg >= 0 && fg <= 15) term.fg = fg;
    if (bg >= 0 && bg <= 15) term.bg = bg;
    emit_colours();
}

void term_move_to(int x, int y) {
    term.col = x < term.cols ? x : term.cols - 1;
    term.row = y < term.rows ? y : term.rows - 1;
    if (!term.drawing) return;
    char seq[24];
    int n = std::snprintf(seq, sizeof seq, "\033[%d;%dH", term.row + 1, term.col + 1);
    term_out(seq, static_cast<size_t>(n));
}

// Only the column: the followed row may be wrong when the terminal never reported its cursor
// (input from a pipe), and a column move keeps the row the terminal really has.
void term_move_col(int x) {
    term.col = x < term.cols ? x : term.cols - 1;
    if (!term.drawing) return;
    char seq[16];
    int n = std::snprintf(seq, sizeof seq, "\033[%dG", term.col + 1);
    term_out(seq, static_cast<size_t>(n));
}

void term_clear() {
    term.col = term.row = 0;
    if (term.drawing) term_out("\033[H\033[2J", 7);
}

void term_erase_to_eol() {
    if (term.drawing) term_out("\033[K", 3);
}

void term_cursor_visible(bool on) {
    if (term.drawing) term_out(on ? "\033[?25h" : "\033[?25l", 6);
}

// Asks the terminal where its cursor is; a terminal that does not answer within the time-out
// leaves the followed position as it was.
void term_query_cursor() {
    term.report_seen = false;
    term_out("\033[6n", 4);
    term_io.flush();
    for (int tries = 0; tries < 8 && !term.report_seen; tries++) {
        if (!term_io.in_wait(25)) continue;
        term_poll();
        if (term.input_ended) break;
    }
    if (!term.report_seen) return;
    term.col = term.report_col < term.cols ? term.report_col : term.cols - 1;
    term.row = term.report_row < term.rows ? term.report_row : term.rows - 1;
}

const DeviceDriver term_driver = {
    .name = "terminal",
    .open = term_open,
    .close = term_close,
    .refresh = nullptr,
    .poll = term_poll,
    .write = term_write_op,
    .clear = term_clear,
    .cursor_x = term_cursor_x,
    .cursor_y = term_cursor_y,
    .move_to = term_move_to,
    .set_colours = term_set_colours,
    .set_colour = term_set_colour,
    .text_width = nullptr,
    .text_height = nullptr,
    .plot = term_plot,
    .pixel = term_pixel,
    .line = term_line,
    .box = term_box,
    .pen_enable = nullptr,
    .pen_query = nullptr,
    .hline = nullptr,
    .wait = nullptr,
    .present = nullptr,
};
