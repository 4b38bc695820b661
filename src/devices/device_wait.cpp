// Waits that keep events served and end at a break: the foreground tones and PLAY.
#include "devices/device_state.h"
#include "runtime/errors.h"
#include "runtime/platform.h"

namespace {
constexpr int64_t WAIT_SLICE_MS = 10;
}

bool device_breaking() { return run_state == RS_BREAK || run_state == RS_BREAK_REPORTED; }

bool device_poll_break() {
    if (device_poll(0) == -2) {
        // Without a hook the break is put in run_state, where device_breaking finds it on later
        // calls.
        if (device_hooks.break_report)
            device_hooks.break_report();
        else
            run_state = RS_BREAK;
        return true;
    }
    return device_breaking();
}

// With 25 ms left it sleeps 10, 10 and 5 ms and polls before each sleep; a deadline already past
// still polls once.
bool device_wait_until(int64_t end_ms) {
    device_flush();
    for (;;) {
        if (device_poll_break()) return false;
        int64_t left = end_ms - platform_ms();
        if (left <= 0) return true;
        platform_sleep_ms(static_cast<int32_t>(left < WAIT_SLICE_MS ? left : WAIT_SLICE_MS));
    }
}
