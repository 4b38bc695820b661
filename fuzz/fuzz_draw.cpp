// DRAW strings: the turtle runs the input from a pen somewhere on a 640x480 screen, drawing
// nothing.
#include <string_view>

#include "devices/draw_turtle.h"
#include "harness.h"

namespace {
void plot(int32_t, int32_t) {}
void line(int32_t, int32_t, int32_t, int32_t) {}
int32_t pixel(int32_t, int32_t) { return 0; }
void colour(int32_t) {}
const DrawOps nothing = {plot, line, pixel, colour};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    int32_t x = 320, y = 240;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    TurtleResult r = draw_turtle(text, &x, &y, nothing);
    if (r.stop != TurtleStop::End && r.stop != TurtleStop::MissingComma && r.stop != TurtleStop::Unsupported)
        __builtin_trap();
    return 0;
}
