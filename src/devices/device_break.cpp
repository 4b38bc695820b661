// Signals while a program runs: the break keys stop the run, everything else that ends the
// process first gives the terminal back its settings.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "devices/device_state.h"
#include "devices/term.h"
#include "runtime/errors.h"

namespace {

const char* const break_text = "\n\n\033[0m\033[7m\a * BREAK AT LINE %d * \033[0m\n";

volatile sig_atomic_t break_count = 0;  // breaks received by this process; never reset
volatile sig_atomic_t break_text_due = 0;  // the first break's text waits for break_flush_text

// SIGPIPE: a reader that went away ends the run quietly, as it ends a filter, but not before
// the terminal is given back.
const int fatal_signals[] = {SIGTERM, SIGHUP, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGPIPE};
const int break_signals[] = {SIGINT, SIGQUIT};

// The handlers found at install time (the front end's clean-up, or the defaults), indexed by
// signal number; they come back at remove time and run after the terminal reset of a fatal signal.
struct sigaction saved_actions[NSIG];
bool saved_valid[NSIG];

size_t append(char* out, size_t n, const char* text) {
    while (*text) out[n++] = *text++;
    return n;
}

size_t append_int(char* out, size_t n, int32_t v) {
    char digits[12];
    int k = 0;
    uint32_t u = v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    do {
        digits[k++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0) out[n++] = '-';
    while (k) out[n++] = digits[--k];
    return n;
}

// The terminal shows the text at once (its output is flushed at every poll, so nothing
// written before can come after it).
void write_break_text() {
    char out[96];
    size_t n = append(out, 0, "\n\n\033[0m\033[7m\a * BREAK AT LINE ");
    n = append_int(out, n, run_line);
    n = append(out, n, " * \033[0m\n");
    ssize_t ignored = write(1, out, n);
    (void)ignored;
    term.col = 0;
}

// Only flags and write(2) here; the third break leaves at once, giving the terminal back.
void on_break(int) {
    run_state = RS_BREAK;
    int n = break_count + 1;
    break_count = n;
    // A stream may still hold buffered text: the break text follows it at the next poll.
    if (n == 1) {
        if (term.drawing)
            write_break_text();
        else
            break_text_due = 1;
    }
    if (n == 3) {
        term_io_restore_now();
        write_break_text();
        _exit(1);
    }
}

void on_fatal(int sig) {
    term_io_restore_now();
    if (saved_valid[sig])
        sigaction(sig, &saved_actions[sig], nullptr);
    else
        signal(sig, SIG_DFL);
    raise(sig);
}

// Ctrl-Z: the shell gets its terminal back while we are stopped, raw mode returns after.
void on_stop(int) {
    term_io_restore_now();
    signal(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);  // stop here, not after the handler returns
    raise(SIGTSTP);
    signal(SIGTSTP, on_stop);
    if (term.opened && term.raw_input) term_io_reapply();
}

void catch_signal(int sig, void (*handler)(int)) {
    struct sigaction sa = {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    saved_valid[sig] = sigaction(sig, &sa, &saved_actions[sig]) == 0;
}

// An ignored signal (a hang-up under nohup) stays ignored.
bool ignored(int sig) {
    struct sigaction now;
    return sigaction(sig, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
}

void give_back(int sig) {
    if (!saved_valid[sig]) return;
    sigaction(sig, &saved_actions[sig], nullptr);
    saved_valid[sig] = false;
}

}  // namespace

void break_flush_text() {
    if (!break_text_due) return;
    break_text_due = 0;
    device_write_format(break_text, static_cast<int>(run_line));
}

void break_note() {
    int n = break_count + 1;
    break_count = n;
    if (n == 3) {
        term_io_restore_now();
        write_break_text();
        _exit(1);
    }
}

int break_total() { return break_count; }

void break_install() {
    for (int sig : break_signals) catch_signal(sig, on_break);
    for (int sig : fatal_signals)
        if (!ignored(sig)) catch_signal(sig, on_fatal);
    if (term.raw_input) catch_signal(SIGTSTP, on_stop);
}

void break_remove() {
    for (int sig : break_signals) give_back(sig);
    for (int sig : fatal_signals) give_back(sig);
    give_back(SIGTSTP);
}
