// PLAY strings: the input goes through the same preparation as PLAY's (blanks, control bytes
// and bytes above 127 dropped, letters upper-cased) and is run with a silent output.
#include <string>

#include "harness.h"
#include "library/play.h"

namespace {
void tone(int32_t freq, int64_t ms, int32_t volume, bool) {
    if (ms < 0 || volume < 0 || volume > 100 || freq < 0) __builtin_trap();  // no such tone
}
bool never() { return false; }
const PlayOutput silent = {tone, never};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string commands;
    for (size_t i = 0; i < size; ++i) {
        unsigned char c = data[i];
        if (c <= 32 || c >= 128) continue;
        commands.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : static_cast<char>(c));
    }
    play_defaults();
    play_run(commands.data(), commands.size(), silent);
    return 0;
}
