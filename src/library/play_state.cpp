#include "library/play.h"

PlayState play_state;

namespace {

// Equal temperament with A of octave 2 = 440 Hz, rounded; octave 0 keeps its traditional
// values. The first entry is the flat of C in octave 0, the last the sharp of B in octave 6.
constexpr int32_t PITCHES[86] = {
    62,
    65, 69, 73, 78, 82, 87, 93, 98, 104, 110, 116, 123,
    131, 139, 147, 156, 165, 175, 185, 196, 208, 220, 233, 247,
    262, 277, 294, 311, 330, 349, 370, 392, 415, 440, 466, 494,
    523, 554, 587, 622, 659, 698, 740, 784, 831, 880, 932, 988,
    1047, 1109, 1175, 1245, 1319, 1397, 1480, 1568, 1661, 1760, 1865, 1976,
    2093, 2217, 2349, 2489, 2637, 2794, 2960, 3136, 3322, 3520, 3729, 3951,
    4186, 4435, 4699, 4978, 5274, 5588, 5920, 6272, 6645, 7040, 7459, 7902,
    8372,
};

}  // namespace

void play_defaults() {
    play_state = {
        .octave = 2,
        .background = 0,
        .volume = 75,
        .last_freq = 440,
        .length = 4.0,
        .tempo = 240.0,
        .articulation = 1.0,
        .dot = 1.0,
        .full_ms = 0,
        .sound_ms = 0,
        .recompute = true,
    };
}

int32_t play_pitch(int32_t index) {
    if (index < -1) index = -1;
    if (index > 84) index = 84;
    return PITCHES[index + 1];
}
