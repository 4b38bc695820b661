// The command loop of PLAY: notes, rests and the settings that shape them.
#include <cmath>

#include "library/play.h"
#include "runtime/errors.h"

namespace {

constexpr int64_t NUMBER_CAP = 2147483647;  // numbers saturate here instead of wrapping
constexpr int32_t SEMITONES[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G

struct Reader {
    const char* text;
    size_t n, i;
    const PlayOutput* out;

    bool at_end() const { return i >= n; }
    char peek() const { return i < n ? text[i] : 0; }
    bool take(char c) {
        if (peek() != c) return false;
        i++;
        return true;
    }
    bool digit() const { return peek() >= '0' && peek() <= '9'; }
    // Unsigned decimal digits; 0 when there are none.
    int64_t number() {
        int64_t v = 0;
        while (digit()) {
            v = v * 10 + (text[i++] - '0');
            if (v > NUMBER_CAP) v = NUMBER_CAP;
        }
        return v;
    }
};

// (4 / length) x (60000 / tempo) x dot, truncated. Lengths and tempos are whole numbers and the
// dot is 1 or 3/2, so the quotient is taken in integers: in floating point an exact result such
// as T150L6C. (400 ms) comes out a millisecond short.
int64_t length_ms(double length, double dot) {
    int64_t halves = dot > 1.0 ? 3 : 2;
    return 240000 * halves / (static_cast<int64_t>(length) * static_cast<int64_t>(play_state.tempo) * 2);
}

int64_t sounding_ms(int64_t full) { return static_cast<int64_t>(std::trunc(play_state.articulation * full)); }

// A number in its range; otherwise the range's message is raised.
bool in_range(int64_t n, int64_t low, int64_t high, void (*raise)()) {
    if (n >= low && n <= high) return true;
    raise();
    return false;
}

void emit(const Reader& r, int32_t freq, int64_t ms) {
    if (ms > 0) r.out->tone(freq, ms, play_state.volume, play_state.background != 0);
}

// A pitch that sounds for part of its length, the rest of it silent.
void sound_pitch(const Reader& r, int32_t freq, int64_t full, int64_t sounding) {
    play_state.last_freq = freq;
    emit(r, freq, sounding);
    if (sounding < full) emit(r, 0, full - sounding);
}

// A..G [# + -] [length] [.]
bool note(Reader& r, char letter) {
    int32_t index = play_state.octave * 12 + SEMITONES[letter - 'A'];
    if (r.take('#') || r.take('+'))
        index++;
    else if (r.take('-'))
        index--;
    double length = play_state.length;
    if (r.digit()) {
        int64_t v = r.number();
        if (!in_range(v, 1, NUMBER_CAP, err_play_length)) return false;
        length = static_cast<double>(v);
        play_state.recompute = true;
    }
    play_state.dot = r.take('.') ? 1.5 : 1.0;
    int64_t full = length_ms(length, play_state.dot);
    sound_pitch(r, play_pitch(index), full, sounding_ms(full));
    return true;
}

// N n: a pitch by its number, 1 the lowest; 0 a rest. The default length.
bool note_number(Reader& r) {
    int64_t n = r.number();
    if (!in_range(n, 0, 84, err_play_note_number)) return false;
    if (n == 0)
        emit(r, 0, play_state.full_ms);
    else
        sound_pitch(r, play_pitch(static_cast<int32_t>(n - 1)), play_state.full_ms, play_state.sound_ms);
    return true;
}

// P n [.]
bool pause(Reader& r) {
    int64_t n = r.number();
    play_state.dot = r.take('.') ? 1.5 : 1.0;
    if (!in_range(n, 1, 64, err_play_pause)) return false;
    emit(r, 0, length_ms(static_cast<double>(n), play_state.dot));
    play_state.recompute = true;
    return true;
}

// L n, T n: the settings the note lengths come from.
bool timing(Reader& r, double* setting, int64_t low, int64_t high, void (*raise)()) {
    int64_t n = r.number();
    if (!in_range(n, low, high, raise)) return false;
    *setting = static_cast<double>(n);
    play_state.recompute = true;
    return true;
}

// V n
bool volume(Reader& r) {
    int64_t n = r.number();
    if (!in_range(n, 0, 100, err_play_volume)) return false;
    play_state.volume = static_cast<int32_t>(n);
    return true;
}

// O d: exactly one digit.
bool octave(Reader& r) {
    int64_t d = r.digit() ? r.text[r.i++] - '0' : -1;
    if (!in_range(d, 0, 6, err_play_octave)) return false;
    play_state.octave = static_cast<int32_t>(d);
    return true;
}

// M B|F|L|N|S; another letter is reported and PLAY goes on.
bool mode(Reader& r) {
    if (r.at_end()) return false;
    char c = r.text[r.i++];
    switch (c) {
    case 'B': play_state.background = 1; break;
    case 'F': play_state.background = 0; break;
    case 'L': play_state.articulation = 1.0; break;
    case 'N': play_state.articulation = 0.75; break;
    case 'S': play_state.articulation = 0.5; break;
    default: err_play_mode(c); return true;
    }
    play_state.recompute = true;
    return true;
}

bool command(Reader& r) {
    char c = r.text[r.i++];
    if (c >= 'A' && c <= 'G') return note(r, c);
    switch (c) {
    case 'N': return note_number(r);
    case 'P': return pause(r);
    case 'L': return timing(r, &play_state.length, 1, 64, err_play_length);
    case 'T': return timing(r, &play_state.tempo, 32, 255, err_play_tempo);
    case 'V': return volume(r);
    case 'O': return octave(r);
    case 'M': return mode(r);
    case '<':
        if (play_state.octave > 0) play_state.octave--;
        return true;
    case '>':
        if (play_state.octave < 6) play_state.octave++;
        return true;
    default:
        err_play_unsupported(c);
        return false;
    }
}

void recompute_defaults() {
    PlayState& p = play_state;
    p.full_ms = length_ms(p.length, p.dot);
    p.sound_ms = sounding_ms(p.full_ms);
    p.recompute = false;
}

}  // namespace

void play_run(const char* text, size_t n, const PlayOutput& out) {
    Reader r{text, n, 0, &out};
    play_state.recompute = true;  // every PLAY starts from lengths of its own settings
    while (!r.at_end()) {
        if (out.breaking()) return;
        if (play_state.recompute) recompute_defaults();
        if (!command(r)) return;
    }
}
