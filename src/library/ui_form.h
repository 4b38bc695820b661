// The form of BUTTON, TEXT and DOFORM: elements declared at screen positions, drawn together
// by DOFORM, which waits until the form is left.
#pragma once
#include <cstdint>

inline constexpr int32_t UI_ELEMENTS_MAX = 256;

enum : int32_t { UI_BUTTON = 0, UI_TEXT = 1 };

struct UiElement {
    int32_t kind;    // UI_BUTTON or UI_TEXT
    char* caption;   // owned copy
    int32_t state;   // 2 for a button, 0 for a text label; not used otherwise
    int32_t x, y;    // screen position of the caption
    int32_t width, height;  // the caption's text size
};

struct UiState {
    UiElement elements[UI_ELEMENTS_MAX];
    int32_t count;
    int32_t focus;           // the element Tab has moved to (not shown)
    int32_t next_x, next_y;  // the default position (-1) of the next element
};
extern UiState ui;

// Releases every element and resets the focus and the default position; run at the start
// and end of every program and after each DOFORM.
void ui_clear_elements();
