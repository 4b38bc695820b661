// The sound layer: tones of a frequency, a length in milliseconds and a volume, played in the
// foreground (the caller waits) or through the background queue that every event poll
// serves, sent to the output VNSOUND chose or timed silently.
#pragma once
#include <cstdint>

inline constexpr int32_t SOUND_QUEUE_SIZE = 256;  // background queue slots; one stays free
inline constexpr int32_t SOUND_MAX_FREQ = 20000;  // higher frequencies are silence
// Longer tones are cut to this (about 300 years): their sample counts stay within 64 bits.
inline constexpr int64_t SOUND_LONGEST_MS = 10'000'000'000'000;

bool sound_open();   // chooses the output and creates the queue; true: sound is always timed
void sound_close();  // queued notes are dropped, a sounding one is faded out
// Foreground: waits until the queue has played out and then for the tone itself, serving
// events; a break cuts the wait. Background: queued, waiting for a slot when the queue is full.
void sound_tone(int32_t freq, int64_t ms, int32_t volume, bool background);
void sound_beep();     // 440 Hz for 125 ms at volume 75, in the foreground
void sound_service();  // feeds the output and starts queued notes; called by every poll
