#include "devices/sound_synth.h"

#include <cmath>

#include "devices/sound_driver.h"

namespace {

constexpr double TWO_PI = 6.283185307179586;

// The phase comes from the sample number modulo the rate, so a long tone never drifts.
double sine_at(int32_t freq, int64_t i) {
    int64_t k = (static_cast<int64_t>(freq) * i) % SOUND_RATE;
    return std::sin(TWO_PI * static_cast<double>(k) / SOUND_RATE);
}

double ramp(int64_t distance, int64_t length) {
    if (distance >= length) return 1.0;
    return 0.5 - 0.5 * std::cos(3.141592653589793 * static_cast<double>(distance) / static_cast<double>(length));
}

double peak(const SynthTone& tone) { return SYNTH_FULL_AMPLITUDE * tone.volume / 100.0; }

bool silent(const SynthTone& tone) { return tone.freq <= 0 || tone.volume <= 0; }

int16_t sample(double v) { return static_cast<int16_t>(std::lround(v)); }

}  // namespace

void synth_render(const SynthTone& tone, int64_t from, int16_t* out, size_t n) {
    if (silent(tone)) {
        for (size_t j = 0; j < n; ++j) out[j] = 0;
        return;
    }
    // Both ramps reach 0 at the tone's first and last sample; short tones ramp over half each.
    int64_t r = tone.samples / 2 < SYNTH_RAMP_SAMPLES ? tone.samples / 2 : SYNTH_RAMP_SAMPLES;
    double a = peak(tone);
    for (size_t j = 0; j < n; ++j) {
        int64_t i = from + static_cast<int64_t>(j);
        int64_t edge = i < tone.samples - 1 - i ? i : tone.samples - 1 - i;
        out[j] = sample(a * ramp(edge, r) * sine_at(tone.freq, i));
    }
}

void synth_fade(const SynthTone& tone, int64_t from, int16_t* out, size_t n) {
    synth_render(tone, from, out, n);
    for (size_t j = 0; j < n; ++j)
        out[j] = sample(out[j] * ramp(static_cast<int64_t>(n - 1 - j), static_cast<int64_t>(n)));
}
