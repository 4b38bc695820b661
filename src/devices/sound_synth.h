// The tone shape: a sine of the tone's frequency, its amplitude proportional to the volume,
// with a short raised-cosine ramp at each end so that notes start and stop without a click.
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr int32_t SYNTH_FULL_AMPLITUDE = 24000;  // the peak of a tone at volume 100
inline constexpr int32_t SYNTH_RAMP_SAMPLES = 132;      // 3 ms at 44100 Hz

// One tone or rest of the stream; its samples are numbered from 0.
struct SynthTone {
    int32_t freq;     // Hz, 0 is silence
    int32_t volume;   // 0..100
    int64_t samples;  // its length
};

// Samples from..from+n of the tone.
void synth_render(const SynthTone& tone, int64_t from, int16_t* out, size_t n);
// n samples that fade the tone out from sample from on, for a tone cut short.
void synth_fade(const SynthTone& tone, int64_t from, int16_t* out, size_t n);
