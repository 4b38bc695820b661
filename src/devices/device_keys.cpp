// The key ring, the event poll, key reads, delays and the beep.
#include "devices/device_state.h"
#include "devices/term.h"
#include "runtime/process.h"
#include "runtime/errors.h"
#include "runtime/platform.h"

namespace {

// Longest single wait of a blocking poll, in milliseconds; between waits the screen refresh and
// the sound queue get their turn.
constexpr int WAIT_POLL_MS = 31;
constexpr int64_t DELAY_SLICE_MS = 10;

// Keys still in the ring count as input, so the end shows only after they are read.
bool input_exhausted() { return term.input_ended && device_ring_empty(); }

}  // namespace

void device_push_key(uint16_t code) {
    // A full ring is not guarded: the oldest keys are lost as the write index overtakes.
    device_state.keys[device_state.key_write] = code;
    device_state.key_write = (device_state.key_write + 1) % KEY_RING_SIZE;
}

void device_flush_keys() { device_state.key_read = device_state.key_write = 0; }

int device_poll(int wait) {
    const DeviceDriver* d = device_state.driver;
    if (device_state.graphics && d->refresh) d->refresh();
    break_flush_text();
    if (wait) {
        device_flush();
        for (;;) {
            // Each round is a full non-waiting poll. A break is tested before the ring, so waiting
            // keys cannot hide it, and the ring before the end of input, so buffered keys are
            // still delivered.
            int r = device_poll(0);
            if (r != 0) return r;
            if (device_breaking()) return -2;
            if (!device_ring_empty()) return 1;
            if (input_exhausted()) return -1;
            if (d->wait)
                d->wait(WAIT_POLL_MS);
            else
                term_io.in_wait(WAIT_POLL_MS);
        }
    }
    if (device_hooks.sound_service) device_hooks.sound_service();
    int r = d->poll();
    if (term.drawing) device_flush();
    return r;
}

int device_key_waiting() {
    if (!device_ring_empty()) return 1;
    // This poll is reached only with an empty ring; a key already waiting is answered without
    // looking for a break.
    if (device_poll(0) < 0) process_report_break();
    return device_ring_empty() ? 0 : 1;
}

uint16_t device_read_key() {
    device_state.hold_input_end = false;
    while (device_ring_empty()) {
        // Tested only while the ring is empty, so keys buffered before a break are still handed
        // out ahead of KEY_STOPPING.
        if (run_state != RS_RUNNING) return KEY_STOPPING;
        if (device_poll(1) < 0) return KEY_STOPPING;
    }
    uint16_t code = device_state.keys[device_state.key_read];
    device_state.key_read = (device_state.key_read + 1) % KEY_RING_SIZE;
    return code;
}

bool device_input_ended() { return input_exhausted() && !device_state.hold_input_end; }

void device_delay(int32_t ms) {
    if (ms <= 0) return;
    device_flush();
    // The end time is fixed once, so late wake-ups do not add up. A delay of 25 ms sleeps in
    // slices of at most 10, 10 and 5 ms, with a break check before each.
    int64_t end = platform_ms() + ms;
    for (;;) {
        // The background sound queue plays on while the program sleeps.
        if (device_hooks.sound_service) device_hooks.sound_service();
        int64_t left = end - platform_ms();
        if (left <= 0 || device_breaking()) return;
        platform_sleep_ms(static_cast<int32_t>(left < DELAY_SLICE_MS ? left : DELAY_SLICE_MS));
    }
}

void device_beep() {
    const DeviceDriver* d = device_state.driver;
    if (device_state.graphics && d->refresh) d->refresh();
    // The sound layer's beep goes first; with neither a hook nor a drawing terminal, nothing
    // sounds.
    if (device_hooks.sound_beep) {
        device_hooks.sound_beep();
    } else if (term.drawing) {
        term_out("\a", 1);
        device_flush();
    }
}
