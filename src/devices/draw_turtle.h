// The DRAW command language: a turtle that moves the graphics pen and draws lines.
#pragma once
#include <cstdint>
#include <string_view>

#include "devices/draw_ops.h"

enum class TurtleStop : uint8_t {
    End,           // the string was run to its end
    MissingComma,  // an M command without the comma between its numbers
    Unsupported,   // a character that is no command
};

struct TurtleResult {
    TurtleStop stop;
    char bad;             // Unsupported: the character
    bool colour_changed;  // a C command has set the drawing colour
};

// Runs the commands of text from the pen (x, y), which follows every move; lines go through
// ops.line and colours through ops.colour.
TurtleResult draw_turtle(std::string_view text, int32_t* x, int32_t* y, const DrawOps& ops);
