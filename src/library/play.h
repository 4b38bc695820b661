// PLAY, the music language: its state, kept from one PLAY to the next within a run, the
// pitch table and the command interpreter.
#pragma once
#include <cstddef>
#include <cstdint>

struct PlayState {
    int32_t octave;       // 0..6
    int32_t background;   // 1 after MB: notes go to the background queue
    int32_t volume;       // 0..100
    int32_t last_freq;    // Hz of the last note played
    double length;        // default note length L (4 a quarter note)
    double tempo;         // T, quarter notes per minute
    double articulation;  // part of a note that sounds: 1 legato, 0.75 normal, 0.5 staccato
    double dot;           // 1.5 after a dotted note or pause, else 1; enters the next recompute
    int64_t full_ms;      // the default note's length ...
    int64_t sound_ms;     // ... and how much of it sounds
    bool recompute;       // full_ms and sound_ms are recomputed before the next command
};
extern PlayState play_state;

void play_defaults();  // the initial state, at the start of every run and after CHAIN

// Entries -1 (a flat C of octave 0) to 84 (a sharp B of octave 6): octave * 12 + semitone.
int32_t play_pitch(int32_t index);

// Where PLAY's tones go and how it learns of a break (checked before each command).
struct PlayOutput {
    void (*tone)(int32_t freq, int64_t ms, int32_t volume, bool background);
    bool (*breaking)();
};

// Runs the commands of a text that holds only upper-case letters and the other bytes 33-127.
void play_run(const char* text, size_t n, const PlayOutput& out);
