// The terminal driver's byte source and sink on standard input and output: raw mode while a
// program runs, buffered reads with time-outs, and restoring the terminal on every way out.
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "devices/term.h"
#include "runtime/errors.h"

namespace {

struct StdConsole {
    unsigned char buf[4096];  // bytes read from standard input, not yet taken
    size_t head, tail;        // taken up to head, filled up to tail
    bool ended;               // standard input reported its end (or failed)
    bool raw;                 // the terminal is in raw mode now
    bool saved_valid;         // saved holds the settings found at start
    bool exit_hooked;         // the exit handler is registered
    struct termios saved;     // terminal settings to give back
    int out_error;            // errno of the first write to standard output that failed, 0: none
};
StdConsole con;

// Waits up to timeout_ms for input; true when a byte is buffered or the input has ended.
bool fill(int timeout_ms) {
    if (con.head < con.tail || con.ended) return true;
    struct pollfd p = {0, POLLIN, 0};
    int r = poll(&p, 1, timeout_ms);
    if (r < 0) return false;  // a signal: let the caller look at the run state
    if (r == 0) return false;
    ssize_t n = read(0, con.buf, sizeof con.buf);
    if (n > 0) {
        con.head = 0;
        con.tail = static_cast<size_t>(n);
        return true;
    }
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) return false;
    con.ended = true;
    return true;
}

void restore_termios() {
    if (!con.raw) return;
    tcsetattr(0, TCSANOW, &con.saved);
    con.raw = false;
}

// A fatal stop or exit() while the driver is open: the pending text first, then the reset.
void restore_at_exit() {
    fflush(stdout);
    term_io_restore_now();
}

bool std_start() {
    term_io.out_terminal = isatty(1);
    if (term_io.out_terminal) {
        // Full buffering while running; polls and waits flush. Line buffering comes back at stop.
        fflush(stdout);
        setvbuf(stdout, nullptr, _IOFBF, 0);
    }
    if (!isatty(0)) return false;
    if (!con.saved_valid) {
        if (tcgetattr(0, &con.saved) != 0) return false;
        con.saved_valid = true;
    }
    if (!con.exit_hooked) {
        atexit(restore_at_exit);
        con.exit_hooked = true;
    }
    term_io_reapply();
    return con.raw;
}

void std_stop() {
    restore_termios();
    if (term_io.out_terminal) {
        fflush(stdout);
        setvbuf(stdout, nullptr, _IOLBF, 0);
    }
}

// Output that cannot be written ends the run: nothing the program does later can be seen.
void out_failed() {
    if (!con.out_error) con.out_error = errno ? errno : EIO;
    if (run_state == RS_RUNNING) run_state = RS_ERROR;
}

void std_out(const char* bytes, size_t n) {
    if (fwrite(bytes, 1, n, stdout) != n) out_failed();
}

void std_flush() {
    if (fflush(stdout) != 0) out_failed();
}

int std_in_byte(int timeout_ms) {
    if (!fill(timeout_ms)) return TERM_IN_NONE;
    if (con.head < con.tail) return con.buf[con.head++];
    return TERM_IN_ENDED;
}

bool std_in_wait(int timeout_ms) { return fill(timeout_ms); }

void std_size(int* cols, int* rows) {
    struct winsize ws;
    if (ioctl(1, TIOCGWINSZ, &ws) == 0 && ws.ws_col > 0 && ws.ws_row > 0) {
        *cols = ws.ws_col;
        *rows = ws.ws_row;
    }
}

}  // namespace

const TermIo term_io_std = {std_start, std_stop, false, std_out, std_flush,
                            std_in_byte, std_in_wait, std_size};
TermIo term_io = term_io_std;

// Raw mode keeps the signal keys: Ctrl-C must reach the break handler as an interrupt.
void term_io_reapply() {
    if (!con.saved_valid) return;
    struct termios raw = con.saved;
    raw.c_lflag &= ~(ICANON | ECHO | IEXTEN);
    raw.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(0, TCSANOW, &raw) == 0) con.raw = true;
}

int term_io_out_error() {
    if ((fflush(stdout) != 0 || ferror(stdout)) && !con.out_error) con.out_error = errno ? errno : EIO;
    return con.out_error;
}

// Only async-signal-safe calls: signal handlers use this.
void term_io_restore_now() {
    restore_termios();
    if (term.opened && term.drawing) {
        static const char reset[] = "\033[0m\033[?25h";
        ssize_t ignored = write(1, reset, sizeof reset - 1);
        (void)ignored;
    }
}
