// The sound layer: one voice that plays tones and rests one after another, fed to the output
// a little ahead of the clock, and the foreground tones that wait for it.
#include "devices/device.h"
#include "devices/sound.h"
#include "devices/sound_state.h"
#include "devices/sound_synth.h"
#include "runtime/platform.h"

SoundState sound;

namespace {

// A tone that begins within this much after the voice ended follows it without a gap: the
// time the caller took to come back is not added to the tune.
constexpr int64_t FOLLOW_SLACK_MS = 20;
constexpr int64_t IDLE_START_MS = -(int64_t{1} << 40);  // long before any clock reading
constexpr size_t CHUNK_SAMPLES = 1024;
constexpr int64_t SOUND_SLICE_MS = 10;

int64_t samples_at(int64_t ms) { return ms * SOUND_RATE / 1000; }

// The voice's samples up to one of its millisecond offsets, counted from where it starts in
// the stream, so that rounding never adds up over a tune.
int64_t sample_offset(const SoundVoice& v, int64_t ms) {
    return samples_at(v.stream_ms + ms) - samples_at(v.stream_ms);
}

SynthTone tone_of(const SoundVoice& v) { return {v.freq, v.volume, sample_offset(v, v.length_ms)}; }

// Samples of the voice from sample first up to sample last, to the output.
void write_samples(const SoundVoice& v, int64_t first, int64_t last) {
    SynthTone tone = tone_of(v);
    int16_t chunk[CHUNK_SAMPLES];
    while (first < last) {
        size_t n = static_cast<size_t>(last - first < int64_t{CHUNK_SAMPLES} ? last - first : int64_t{CHUNK_SAMPLES});
        synth_render(tone, first, chunk, n);
        sound.out->write(chunk, n);
        first += static_cast<int64_t>(n);
    }
}

void feed_to(int64_t target_ms) {
    SoundVoice& v = sound.voice;
    if (target_ms > v.length_ms) target_ms = v.length_ms;
    if (target_ms <= v.fed_ms) return;
    if (sound.out) write_samples(v, sample_offset(v, v.fed_ms), sample_offset(v, target_ms));
    v.fed_ms = target_ms;
}

int32_t clamp(int32_t x, int32_t low, int32_t high) { return x < low ? low : x > high ? high : x; }

// The voice is free for a foreground tone once the queue is empty and what sounds now is
// fed to its end.
bool voice_busy() { return queue_pending() || voice_end() > platform_ms() + SOUND_LEAD_MS; }

}  // namespace

bool wait_while(bool (*busy)()) {
    while (busy())
        if (!device_wait_until(platform_ms() + SOUND_SLICE_MS)) return false;
    return true;
}

int64_t voice_end() { return sound.voice.start_ms + sound.voice.length_ms; }

void voice_feed(int64_t now) { feed_to(now + SOUND_LEAD_MS - sound.voice.start_ms); }

void voice_begin(int32_t freq, int64_t ms, int32_t volume) {
    SoundVoice& v = sound.voice;
    feed_to(v.length_ms);
    if (sound.out) sound.out->write(nullptr, 0);
    int64_t now = platform_ms();
    int64_t end = voice_end();
    int64_t start = now <= end + FOLLOW_SLACK_MS ? end : now;
    v = {freq, volume, start, ms, 0, v.stream_ms + v.length_ms};
    voice_feed(now);
}

void voice_cut(int64_t now) {
    SoundVoice& v = sound.voice;
    if (now >= voice_end()) return;
    int64_t heard = now > v.start_ms ? now - v.start_ms : 0;
    if (sound.out) {
        SynthTone tone = tone_of(v);
        int64_t played = sample_offset(v, v.fed_ms) - (sound.out->drop ? sound.out->drop() : 0);
        if (played < 0) played = 0;
        int64_t n = tone.samples - played < SYNTH_RAMP_SAMPLES ? tone.samples - played : SYNTH_RAMP_SAMPLES;
        if (n > 0) {
            int16_t fade[SYNTH_RAMP_SAMPLES];
            synth_fade(tone, played, fade, static_cast<size_t>(n));
            sound.out->write(fade, static_cast<size_t>(n));
        }
    }
    v.length_ms = v.fed_ms = heard;
}

bool sound_open() {
    sound = {};
    sound.voice.start_ms = IDLE_START_MS;
    sound.out = sound_output_open();
    sound.store = queue_create();
    sound.open = true;
    return true;
}

void sound_close() {
    if (!sound.open) return;
    int64_t now = platform_ms();
    bool sounding = queue_pending() || voice_end() > now;
    if (sounding) voice_cut(now);
    queue_close();
    if (sound.out) sound.out->close(!sounding);
    sound = {};
}

void sound_tone(int32_t freq, int64_t ms, int32_t volume, bool background) {
    if (!sound.open || ms <= 0 || sound.waiting) return;
    if (freq < 0 || freq > SOUND_MAX_FREQ) freq = 0;
    if (ms > SOUND_LONGEST_MS) ms = SOUND_LONGEST_MS;
    volume = clamp(volume, 0, 100);
    sound.waiting = true;
    if (background && sound.store) {
        queue_put(freq, ms, volume);
    } else if (wait_while(voice_busy)) {
        voice_begin(freq, ms, volume);
        if (!device_wait_until(voice_end())) voice_cut(platform_ms());
    }
    sound.waiting = false;
}

void sound_beep() { sound_tone(440, 125, 75, false); }

void sound_service() {
    if (!sound.open) return;
    int64_t now = platform_ms();
    voice_feed(now);
    queue_advance(now);
}
