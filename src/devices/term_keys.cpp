// Keyboard bytes to key codes: the capability key table, the key-sequence table filled from
// the terminal description, and the byte parser of the terminal driver's poll.
#include <termcap.h>

#include <cstring>

#include "devices/device_state.h"
#include "devices/term.h"

namespace {

// How long the rest of an escape sequence may take to arrive; a lone ESC is the Escape key.
constexpr int ESC_WAIT_MS = 25;

struct KeyCap {
    char name[8];
    int32_t code;
};

const KeyCap key_caps[] = {
    {"kb", KEY_BACKSPACE}, {"ta", KEY_TAB},    {"@8", KEY_ENTER},     {"kl", KEY_LEFT},
    {"kr", KEY_RIGHT},     {"ku", KEY_UP},     {"kd", KEY_DOWN},      {"kh", KEY_HOME},
    {"@7", KEY_END},       {"kI", KEY_INSERT}, {"kD", KEY_DELETE},    {"kP", KEY_PAGE_UP},
    {"kN", KEY_PAGE_DOWN}, {"k1", 0xFFF1},     {"k2", 0xFFF2},        {"k3", 0xFFF3},
    {"k4", 0xFFF4},        {"k5", 0xFFF5},     {"k6", 0xFFF6},        {"k7", 0xFFF7},
    {"k8", 0xFFF8},        {"k9", 0xFFF9},     {"k;", 0xFFFA},        {"F1", KEY_F11},
    {"F2", KEY_F12},
};

// The sequences common terminals send whatever their description says, in both the CSI and
// the SS3 form; looked at after the terminal's own entries.
const struct {
    const char* seq;
    int32_t code;
} common_seqs[] = {
    {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},       {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},    {"\033[H", KEY_HOME},       {"\033[F", KEY_END},
    {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},       {"\033OC", KEY_RIGHT},
    {"\033OD", KEY_LEFT},    {"\033OH", KEY_HOME},       {"\033OF", KEY_END},
    {"\033OM", KEY_ENTER},   {"\033[1~", KEY_HOME},      {"\033[2~", KEY_INSERT},
    {"\033[3~", KEY_DELETE}, {"\033[4~", KEY_END},       {"\033[5~", KEY_PAGE_UP},
    {"\033[6~", KEY_PAGE_DOWN}, {"\033[7~", KEY_HOME},   {"\033[8~", KEY_END},
    {"\033OP", 0xFFF1},      {"\033OQ", 0xFFF2},         {"\033OR", 0xFFF3},
    {"\033OS", 0xFFF4},      {"\033[11~", 0xFFF1},       {"\033[12~", 0xFFF2},
    {"\033[13~", 0xFFF3},    {"\033[14~", 0xFFF4},       {"\033[15~", 0xFFF5},
    {"\033[17~", 0xFFF6},    {"\033[18~", 0xFFF7},       {"\033[19~", 0xFFF8},
    {"\033[20~", 0xFFF9},    {"\033[21~", 0xFFFA},       {"\033[23~", KEY_F11},
    {"\033[24~", KEY_F12},   {"\033[[A", 0xFFF1},        {"\033[[B", 0xFFF2},
    {"\033[[C", 0xFFF3},     {"\033[[D", 0xFFF4},        {"\033[[E", 0xFFF5},
};

// The code of a sequence (without its ESC when esc is set), 0 when the table has none.
int32_t seq_lookup(const char* bytes, int n, bool esc) {
    for (int i = 0; i < term.seq_count; i++) {
        const TermKeySeq& e = term.seqs[i];
        if (e.code == 0) break;
        const char* s = e.bytes;
        if (esc) {
            if (s[0] != '\033') continue;
            s++;
        }
        if (std::memcmp(s, bytes, static_cast<size_t>(n)) == 0 && s[n] == 0) return e.code;
    }
    return 0;
}

// A byte outside any escape sequence: the terminal's own Backspace or Tab byte maps to its
// key (many terminals send 127 for Backspace); every other byte is its own code.
int32_t single_byte_code(int b) {
    char c = static_cast<char>(b);
    int32_t code = seq_lookup(&c, 1, false);
    return code ? code : b;
}

bool final_byte(int c) { return c >= 0x40 && c <= 0x7E; }

enum EscResult { ESC_NOTHING, ESC_KEY, ESC_REPORT, ESC_BREAK };

// A number of 1 to 4 digits at *p, at least 1; p moves past it.
bool report_number(const char** p, int* value) {
    int v = 0, digits = 0;
    for (; **p >= '0' && **p <= '9'; ++*p) {
        if (++digits > 4) return false;
        v = v * 10 + (**p - '0');
    }
    *value = v;
    return digits > 0 && v > 0;
}

// "[row;colR", the cursor position report; anything else that ends in R is dropped.
bool cursor_report(const char* got, int* row, int* col) {
    const char* p = got + 1;
    if (!report_number(&p, row) || *p++ != ';' || !report_number(&p, col)) return false;
    return p[0] == 'R' && p[1] == 0;
}

// ESC has been read: collect the rest of the sequence and act on it.
EscResult parse_escape() {
    char got[TERM_SEQ_BYTES];
    int n = 0;
    int b = term_read_key_byte(ESC_WAIT_MS);
    while (b == '\033') {  // ESC ESC: the first one was the Escape key
        device_push_key(KEY_ESCAPE);
        b = term_read_key_byte(ESC_WAIT_MS);
    }
    if (b < 0) {
        device_push_key(KEY_ESCAPE);
        return ESC_KEY;
    }
    got[n++] = static_cast<char>(b);
    if (b == '[') {
        while (n < 15) {
            int c = term_read_key_byte(ESC_WAIT_MS);
            if (c < 0) break;
            got[n++] = static_cast<char>(c);
            if (n == 2 && c == '[') continue;  // the Linux console's ESC [ [ A function keys
            if (final_byte(c)) break;
        }
        if (n == 15 && !final_byte(got[14])) term_read_key_byte(0);
    } else if (b == 'O') {
        int c = term_read_key_byte(ESC_WAIT_MS);
        if (c >= 0) got[n++] = static_cast<char>(c);
    }
    got[n] = 0;
    if (got[0] == '[' && got[n - 1] == 'R') {
        int row = 0, col = 0;
        if (cursor_report(got, &row, &col)) {
            term.report_row = row - 1;
            term.report_col = col - 1;
            term.report_seen = true;
        }
        return ESC_REPORT;
    }
    int32_t code = seq_lookup(got, n, true);
    if (code == 3) return ESC_BREAK;
    // ESC and a byte that starts no sequence are two keys (Escape pressed before a letter,
    // or a piped ESC before its line's end); only unknown CSI/SS3 sequences are dropped.
    if (code == 0 && n == 1 && b != '[' && b != 'O') {
        device_push_key(KEY_ESCAPE);
        if (b == 3) return ESC_BREAK;
        device_push_key(static_cast<uint16_t>(single_byte_code(b)));
        return ESC_KEY;
    }
    if (code == 0) return ESC_NOTHING;
    device_push_key(static_cast<uint16_t>(code));
    return ESC_KEY;
}

// Room for one more key sequence is kept: the ring itself does not guard against overrunning.
bool ring_nearly_full() {
    int held = (device_state.key_write - device_state.key_read + KEY_RING_SIZE) % KEY_RING_SIZE;
    return held >= KEY_RING_SIZE - 1;
}

}  // namespace

void term_keys_reset() {
    term.seq_count = 0;
    std::memset(term.seqs, 0, sizeof term.seqs);
    term.report_seen = false;
}

void term_key_seq_add(const char* sequence, int32_t code) {
    if (!sequence || !*sequence) return;
    size_t n = std::strlen(sequence);
    if (n >= TERM_SEQ_BYTES || term.seq_count >= TERM_SEQ_MAX) return;
    TermKeySeq& e = term.seqs[term.seq_count++];
    std::memcpy(e.bytes, sequence, n + 1);
    e.code = code;
}

void term_keys_load(const char* term_name) {
    if (term_name && *term_name) {
        static char entry[4096];
        if (tgetent(entry, term_name) == 1) {
            for (const KeyCap& cap : key_caps) {
                char area[256];
                char* ap = area;
                const char* s = tgetstr(cap.name, &ap);
                if (!s || s == reinterpret_cast<const char*>(-1)) continue;
                term_key_seq_add(s, cap.code);
                // A key described in one form is also recognised in the other (ESC [ x, ESC O x).
                if (std::strlen(s) == 3 && s[0] == '\033' && (s[1] == '[' || s[1] == 'O')) {
                    char other[4] = {'\033', s[1] == '[' ? 'O' : '[', s[2], 0};
                    term_key_seq_add(other, cap.code);
                }
            }
        }
    }
    for (const auto& c : common_seqs) term_key_seq_add(c.seq, c.code);
}

int term_read_key_byte(int timeout_ms) {
    int b = term_io.in_byte(timeout_ms);
    if (b == TERM_IN_ENDED) term.input_ended = true;
    return b;
}

// Reads the keyboard bytes that are there; a raw terminal gives all of them, a stream only one
// key and only when the ring is empty, so lines of a piped input stay for the line editor.
int term_poll() {
    int pushed = 0;
    for (;;) {
        if (!term.raw_input && !device_ring_empty()) break;
        if (ring_nearly_full()) break;  // a long paste waits in the input buffer, no key is lost
        int b = term_read_key_byte(0);
        if (b < 0) break;
        if (b == 3) return -2;
        if (b == '\033') {
            EscResult r = parse_escape();
            if (r == ESC_BREAK) return -2;
            if (r == ESC_REPORT) return 1;
            if (r == ESC_KEY) pushed++;
        } else {
            device_push_key(static_cast<uint16_t>(single_byte_code(b)));
            pushed++;
        }
        if (!term.raw_input) break;
    }
    return pushed;
}
