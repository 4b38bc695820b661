// Readers for the parts that drawing statements share: STEP points, the two colour forms
// (", colour" and "COLOR colour") and FILLED.
#pragma once
#include <cstdint>

#include "devices/graph_window.h"

inline constexpr const char* GRAPH_MODULE = "graphics";  // name shown by internal-consistency errors

struct DrawTail {
    bool has_colour;  // a colour argument was given
    int32_t colour;
    bool filled;      // FILLED was given
};

bool draw_at_end();               // the statement ends here
bool draw_take(uint8_t code);     // consumes code when it is next
bool draw_take_separator();       // consumes a separator when one is next
// [STEP] point: with STEP the point is relative to base. False after an error.
[[nodiscard]] bool draw_point(GraphPoint base, GraphPoint* out);
// [, colour] [COLOR colour] [FILLED]; FILLED is read only where allowed. False after an error.
[[nodiscard]] bool draw_tail(bool filled_allowed, DrawTail* tail);

void graph_window_statements_register();  // VIEW, WINDOW, PEN, POINT(); run by graph_statements_register
