// The sound layer's state, shared by its files.
#pragma once
#include <cstdint>

#include "devices/sound_driver.h"

// How far ahead of the clock the output is given samples: more than the poll interval, so
// the background queue plays on between polls.
inline constexpr int64_t SOUND_LEAD_MS = 100;

// The tone or rest sounding now, or the last one. Times are wall-clock milliseconds.
struct SoundVoice {
    int32_t freq, volume;
    int64_t start_ms;
    int64_t length_ms;
    int64_t fed_ms;     // how much of it the output has been given
    int64_t stream_ms;  // where it begins in the output's stream of tones; its samples are
                        // counted from there, so lengths stay exact to the millisecond
};

struct SoundState {
    bool open;                // between sound_open and sound_close
    const SoundDriver* out;   // null: notes are only timed
    SoundVoice voice;
    int store;                // the record store of the queue, 0 when none could be made
    int32_t head, tail;       // next note to start, next free slot (modulo SOUND_QUEUE_SIZE)
    bool waiting;             // a tone waits: a beep from inside its polls is left out
};
extern SoundState sound;

int64_t voice_end();
void voice_begin(int32_t freq, int64_t ms, int32_t volume);  // right after the voice, or now
void voice_feed(int64_t now);
void voice_cut(int64_t now);  // the voice stops now, fading out

int queue_create();  // the store number, 0 when no store is left
void queue_close();
// Waits in slices, serving events, while busy() holds; false when a break ended the wait.
bool wait_while(bool (*busy)());

bool queue_pending();
bool queue_put(int32_t freq, int64_t ms, int32_t volume);  // false on a break while it was full
void queue_advance(int64_t now);  // starts the queued notes that are due
