// Audio outputs of the sound layer: each takes the tone stream as 16-bit mono samples at
// SOUND_RATE, in order. The layer does all timing itself, so an output only stores or plays.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int32_t SOUND_RATE = 44100;  // samples per second

struct SoundDriver {
    const char* name;
    bool (*open)(const char* target);  // false (after its one-line warning): no output
    void (*close)(bool drain);         // drain: let queued samples finish first
    // Appends samples; the layer calls it with none before each tone begins, so an output
    // that starts late does so before the tone's time is taken.
    void (*write)(const int16_t* samples, size_t n);
    // Drops samples that were written but not played yet and returns how many; null when
    // everything written is final (a file).
    int64_t (*drop)();
};

extern const SoundDriver sound_device_driver;  // the audio device through SDL2
extern const SoundDriver sound_wav_driver;     // a WAV file of every tone and rest

// The output VNSOUND names: unset the audio device, "off" none, "wav:FILE" a WAV file. Null
// means notes are timed silently; a warning of one line at most tells why.
const SoundDriver* sound_output_open();
