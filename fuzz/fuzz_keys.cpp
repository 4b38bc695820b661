// The terminal key parser: the input is the byte stream a raw terminal sends; the first byte
// picks the terminal description the sequences come from.
#include <cstdlib>

#include "devices/device.h"
#include "devices/device_state.h"
#include "devices/term.h"
#include "harness.h"

namespace {
const char* const terminals[] = {"xterm", "linux", "vt100", "screen", "dumb", ""};

struct Feed {
    const uint8_t* data;
    size_t size;
    size_t at;
};
Feed feed;

TermIo feed_io() {
    TermIo io = {};
    io.start = [] { return true; };
    io.stop = [] {};
    io.out = [](const char*, size_t) {};
    io.flush = [] {};
    io.in_byte = [](int) { return feed.at < feed.size ? static_cast<int>(feed.data[feed.at++]) : TERM_IN_NONE; };
    io.in_wait = [](int) { return feed.at < feed.size; };
    io.size = [](int*, int*) {};
    return io;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static int loaded = -1;
    int which = data[0] % (sizeof terminals / sizeof terminals[0]);
    if (which != loaded) {
        term_keys_reset();
        term_keys_load(terminals[which]);
        loaded = which;
    }
    feed = {data + 1, size - 1, 0};
    term_io = feed_io();
    term.raw_input = true;
    term.input_ended = false;
    device_flush_keys();
    // Every poll takes bytes or ends at a break; the ring is emptied between polls.
    for (int polls = 0; feed.at < feed.size && polls < 100000; ++polls) {
        term_poll();
        device_flush_keys();
    }
    return 0;
}
