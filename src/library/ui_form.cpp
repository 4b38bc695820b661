// BUTTON x, y, caption; TEXT x, y, caption; DOFORM
#include "library/ui_form.h"

#include "compiler/keywords.h"
#include "devices/device.h"
#include "devices/draw_ops.h"
#include "devices/graph_window.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_options.h"
#include "library/graph_draw_ops.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"

UiState ui;

namespace {

constexpr uint16_t KEY_FORM_END = 0xFF5F;  // the other key code that leaves a form
constexpr int32_t FORM_POLL_MS = 31;       // the sleep between two polls of a waiting form

// A coordinate in the form's units: -1 keeps its meaning of "the default position" also when
// positions are in character cells.
int32_t ui_coordinate(int32_t v, int32_t fallback, int32_t cell) {
    if (v == -1) return fallback;
    return graph_place(ui_units_chars && device_graphics_active() ? int64_t{v} * cell : v);
}

void ui_add(int32_t kind) {
    int32_t x = 0, y = 0;
    char* caption = nullptr;
    if (arg_list("IIS", &x, &y, &caption) < 0 || run_state) {
        if (caption) TMP_FREE(caption);
        return;
    }
    if (ui.count >= UI_ELEMENTS_MAX) {
        TMP_FREE(caption);
        err_ui_too_many_elements();
        return;
    }
    UiElement& e = ui.elements[ui.count++];
    e.kind = kind;
    e.caption = caption;
    e.state = kind == UI_BUTTON ? 2 : 0;
    e.x = ui_coordinate(x, ui.next_x, device_text_width("0"));
    e.y = ui_coordinate(y, ui.next_y, device_text_height("0"));
    e.width = device_text_width(caption);
    e.height = device_text_height(caption);
    ui.next_y = draw_clamp32(static_cast<int64_t>(e.y) + e.height);
}

// A white framed box with a shadow on the graphics screen, a character frame on the text screen.
void ui_draw_frame(const UiElement& e) {
    // An element far off the screen would overflow the frame's corners in 32 bits.
    const int64_t x = e.x, y = e.y, w = e.width, h = e.height;
    auto at = [](int64_t v) { return draw_clamp32(v); };
    if (!device_graphics_active()) {
        device_box(at(x - 1), at(y - 1), at(x + w), at(y + h), 0);
        return;
    }
    device_set_colour(15);
    device_box(at(x - 4), at(y - 2), at(x + w + 2), at(y + h), 1);
    device_set_colour(0);
    device_box(at(x - 4), at(y - 2), at(x + w + 2), at(y + h), 0);
    device_line(at(x - 3), at(y + h + 1), at(x + w + 3), at(y + h + 1));
    device_line(at(x + w + 3), at(y - 1), at(x + w + 3), at(y + h + 1));
    device_set_text_colours(0, 15);
}

void ui_draw() {
    for (int32_t i = 0; i < ui.count; ++i) {
        const UiElement& e = ui.elements[i];
        if (e.kind == UI_BUTTON) ui_draw_frame(e);
        device_move_to(e.x, e.y);
        device_write(e.caption);
    }
}

// BUTTON x, y, caption
void proc_button(int32_t) { ui_add(UI_BUTTON); }

// TEXT x, y, caption
void proc_text(int32_t) { ui_add(UI_TEXT); }

// The next key; KEY_STOPPING after a break (reported by the key test) or at the end of input.
uint16_t form_key() {
    while (!exec_stopped()) {
        if (device_key_waiting()) return device_read_key();
        if (device_input_ended()) {
            err_end_of_input();
            break;
        }
        device_delay(FORM_POLL_MS);
    }
    return KEY_STOPPING;
}

// DOFORM: Tab moves the focus, Escape leaves; a break or the end of input ends it too.
void proc_doform(int32_t) {
    ui_draw();
    for (;;) {
        const uint16_t key = form_key();
        if (key == KEY_STOPPING || key == KEY_ESCAPE || key == KEY_FORM_END) break;
        if (key == KEY_TAB) ui.focus = ui.count > 0 ? (ui.focus + 1) % ui.count : 0;
    }
    ui_clear_elements();
}

}  // namespace

void ui_clear_elements() {
    for (int32_t i = 0; i < ui.count; ++i) {
        TMP_FREE(ui.elements[i].caption);
        ui.elements[i].caption = nullptr;
    }
    ui.count = 0;
    ui.focus = 0;
    ui.next_x = ui.next_y = 0;
}

void ui_form_register() {
    builtin_add_procedure(BC_P_BUTTON, proc_button);
    builtin_add_procedure(BC_P_TEXT, proc_text);
    builtin_add_procedure(BC_P_DOFORM, proc_doform);
}
