// The terminal driver's private state: byte source and sink, key parser, console model.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int TERM_IN_NONE = -1;   // no byte within the time-out
inline constexpr int TERM_IN_ENDED = -2;  // the input has ended

// Where the driver's bytes come from and go to; tests replace it with a feed and a capture.
struct TermIo {
    bool (*start)();                         // opens the console; true: input is a raw terminal
    void (*stop)();                          // gives the console back as it was
    bool out_terminal;                       // set by start: output goes to a terminal
    void (*out)(const char* bytes, size_t n);
    void (*flush)();
    int (*in_byte)(int timeout_ms);          // a byte 0..255, TERM_IN_NONE or TERM_IN_ENDED
    bool (*in_wait)(int timeout_ms);         // true when a byte (or the end) is there
    void (*size)(int* cols, int* rows);      // the real console's size (unchanged when unknown)
};
extern TermIo term_io;            // the one in use
extern const TermIo term_io_std;  // standard input and output

inline constexpr int TERM_SEQ_MAX = 512;
inline constexpr int TERM_SEQ_BYTES = 16;

struct TermKeySeq {
    char bytes[TERM_SEQ_BYTES];  // the whole sequence with its leading ESC
    int32_t code;
};

struct TermState {
    bool drawing;            // output is a terminal and the driver is open: sequences are sent
    bool raw_input;          // input is a terminal in raw mode: keys are parsed as they come
    bool opened;             // between open and close
    int fg = 7, bg = 0;      // console colours
    int col = 0, row = 0;    // tracked console cursor, from 0
    int cols = 80, rows = 24;  // console size used to follow wrapping and scrolling
    int report_row, report_col;  // last cursor-position report, from 0
    bool report_seen;
    bool input_ended;        // the byte source has reported its end
    TermKeySeq seqs[TERM_SEQ_MAX];
    int seq_count;
    uint8_t* shadow;         // W x H cells of {character, foreground, background}
};
extern TermState term;

// term_keys.cpp
void term_keys_reset();
void term_key_seq_add(const char* sequence, int32_t code);  // skipped when missing, empty or too long
void term_keys_load(const char* term_name);                 // capability strings of the terminal
int term_poll();
int term_read_key_byte(int timeout_ms);                     // a byte from the source, noting its end

// term_driver.cpp
void term_write(const char* bytes, int32_t n);
void term_set_colours(int fg, int bg);
void term_move_to(int x, int y);
void term_move_col(int x);
void term_clear();
void term_erase_to_eol();
void term_cursor_visible(bool on);
void term_out(const char* bytes, size_t n);
void term_query_cursor();

// term_screen.cpp
void term_screen_open();
void term_screen_close();
void term_plot(int x, int y);
int32_t term_pixel(int x, int y);
void term_line(int x1, int y1, int x2, int y2);
void term_box(int x1, int y1, int x2, int y2, int fill);

// term_io.cpp: undo raw mode from a signal handler (async-signal-safe)
void term_io_restore_now();
void term_io_reapply();
int term_io_out_error();  // flushes standard output; errno of a write that failed, 0 when none did
