// PLAY and SOUND; BEEP is a console procedure (it is the device layer's beep).
#include <cmath>
#include <string>

#include "compiler/keywords.h"
#include "devices/device.h"
#include "devices/sound.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "library/play.h"
#include "runtime/errors.h"
#include "runtime/platform.h"

namespace {

constexpr int64_t PLAY_POLL_MS = 10;       // PLAY polls at most this often between commands

struct PlayWork {
    std::string commands;  // the prepared text; keeps its room from one PLAY to the next
    int64_t polled_ms;     // when PLAY last polled
};
PlayWork work;

bool play_breaking() {
    int64_t now = platform_ms();
    if (now - work.polled_ms < PLAY_POLL_MS) return device_breaking();
    work.polled_ms = now;
    return device_poll_break();
}

const PlayOutput play_output = {sound_tone, play_breaking};

// Blanks, control bytes and bytes above 127 are dropped; letters are upper-cased.
void prepare(std::string_view text) {
    work.commands.clear();
    for (char ch : text) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (c <= 32 || c >= 128) continue;
        work.commands.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c));
    }
}

// PLAY commands
void proc_play(int32_t) {
    ArgText text;
    if (arg_list("T", &text) < 0) return;
    prepare(text.view());
    work.polled_ms = platform_ms() - PLAY_POLL_MS;
    play_run(work.commands.data(), work.commands.size(), play_output);
}

int32_t frequency_of(double f) {
    if (!(f > 0) || f > SOUND_MAX_FREQ) return 0;
    return static_cast<int32_t>(std::lround(f));
}

int64_t duration_of(double ms) {
    if (!(ms > 0)) return 0;
    return ms < static_cast<double>(SOUND_LONGEST_MS) ? static_cast<int64_t>(ms) : SOUND_LONGEST_MS;
}

// SOUND frequency, duration [, volume]
void proc_sound(int32_t) {
    double freq = 0, ms = 0, volume = 100;
    if (arg_list("FFf", &freq, &ms, &volume) < 0) return;
    sound_tone(frequency_of(freq), duration_of(ms), int_clamp(volume, 0, 100), false);
}

}  // namespace

void sound_statements_register() {
    builtin_add_procedure(BC_P_PLAY, proc_play);
    builtin_add_procedure(BC_P_SOUND, proc_sound);
}
