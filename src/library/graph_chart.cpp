// CHART type, array [, style [, x1, y1, x2, y2]] and PLOT xmin, xmax USE expression
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "compiler/keywords.h"
#include "devices/device.h"
#include "devices/graph_window.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_state.h"
#include "library/chart_label.h"
#include "library/graph_draw_ops.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"

namespace {

constexpr int32_t CHART_BAR = 2;  // BARCHART; LINECHART (1) and any other type draw lines
constexpr int32_t STYLE_MARKS = 1, STYLE_RULER = 2;
constexpr int32_t BAR_COLOURS = 15;  // bars take the colours 0..14 in turn
constexpr size_t AXIS_LABEL_MAX = 3;

// Filled in stages: proc_chart sets the kind, chart_values the data, chart_options the area and
// style, and chart_draw the geometry. The plot area left..bottom starts as x1..y2 and then shrinks
// to make room for the ruler and marks.
struct Chart {
    bool line, marks, ruler;
    int32_t x1, y1, x2, y2;     // the area
    int32_t base;               // the array's lower bound, for the x labels
    std::vector<double> values;
    double left, top, right, bottom, width, height, step, scale, min, max;
    int32_t tw0, th0;           // text size of "0"

    double count() const { return static_cast<double>(values.size()); }
    // Step between points and y scale; one value steps 0, equal values span a range of 1.
    void measure() {
        height = bottom - top;
        width = right - left;
        // A line has a point at both edges, a bar fills a slot. Over a width of 100, five values
        // step 25 as a line and 20 as bars.
        const double slots = line ? count() - 1 : count();
        step = slots > 0 ? width / slots : 0;
        scale = height / (max > min ? max - min : 1);
    }
    int32_t px(size_t j) const { return pixel_of(left + step * static_cast<double>(j)); }
    // Screen y grows downwards, so min lands on the bottom edge and max on the top. With top 0,
    // height 100 and values 10 to 20, scale is 10 and 15 lands at y 50.
    int32_t py(double v) const { return pixel_of(top + height - scale * (v - min)); }
    // Kept where the label and mark offsets cannot overflow: far values are far off any screen.
    static int32_t pixel_of(double v) { return graph_place(graph_coord(v)); }
};

void write_at(int32_t x, int32_t y, const std::string& text) {
    device_move_to(x, y);
    device_write(text.c_str());
}

// The array's elements as reals: numbers as they are, texts by their numeric value.
bool chart_values(const Variant* a, Chart* c) {
    // The elements are charted as one flat list whatever the array's shape; the labels count from
    // the first dimension's lower bound.
    c->base = a->dims ? value_lower(a)[0] : 0;
    c->values.reserve(static_cast<size_t>(a->size));
    for (int32_t i = 0; i < a->size; ++i) {
        const Variant& e = a->a[i];
        if (e.type == VT_ARRAY) {
            err_type_mismatch();
            return false;
        }
        c->values.push_back(e.type == VT_STR ? num_value(e.s ? e.s : "") : value_as_real(&e));
    }
    return true;
}

// Labels for an area far larger than the screen: no more than the screen has rows or columns.
int32_t label_count(double n, int32_t screen) {
    // Written as a negated test so that NaN gives 0 too, as does the negative size of an area
    // whose corners are swapped. Infinity, from a text size of 0, is cut to the screen limit
    // below.
    if (!(n > 0)) return 0;
    return n > screen ? screen : static_cast<int32_t>(n);
}

void ruler_values(const Chart& c) {
    const int32_t n = label_count(c.height / (1.5 * c.th0), device_screen_height());
    if (n < 2) return;
    for (int32_t k = 0; k <= n; ++k) {
        // With n = 4 and values from 0 to 10 the ticks are 0, 4, 6, 8 and 10. The first gap is
        // double because two labels share it: the lowest stands above its tick, the others hang
        // below theirs.
        const double v = k == 0 ? c.min : k == n ? c.max : c.min + (k + 1) * (c.max - c.min) / (n + 1);
        const int32_t y = c.py(v);
        write_at(c.x1 + 1, k == 0 ? y - c.th0 : y + 1, chart_label(v));
        device_line(c.pixel_of(c.left) - 4, y, c.pixel_of(c.left), y);
    }
}

void ruler_elements(const Chart& c) {
    const double tw3 = device_text_width("000");
    const size_t count = c.values.size();
    // Up to 24 elements are each labelled if there is room; otherwise the labels are spread out by
    // width.
    const size_t labels = count <= 24 && 1.34 * tw3 * c.count() < c.width
                              ? count
                              : static_cast<size_t>(label_count(c.width / (1.5 * tw3), device_screen_width()));
    if (labels < 2) return;
    const int32_t bottom = c.pixel_of(c.bottom);
    for (size_t k = 0; k < labels; ++k) {
        // Spreads the labels evenly from the first element: 100 elements and 10 labels give 0, 10,
        // 20 up to 90.
        const size_t j = k * count / labels;
        char text[REAL_TEXT_SIZE];
        std::string label = l2s(static_cast<int32_t>(j) + c.base, text);
        // The spacing above was worked out from the width of "000", so a label is held to three
        // characters.
        label.resize(std::min(label.size(), AXIS_LABEL_MAX));
        const int32_t x = c.px(j), w = device_text_width(label.c_str());
        if (c.line)
            device_move_to(x - w, bottom + 1);
        else if (x + 1 + w < c.x2)
            device_move_to(x + 1, bottom + 1);
        device_write(label.c_str());
        device_line(x, bottom, x, bottom + 4);
    }
}

// Needs the step and scale from an earlier measure(), since the ticks are placed with px and py.
void ruler(Chart& c) {
    ruler_values(c);
    ruler_elements(c);
    const int32_t left = c.pixel_of(c.left), top = c.pixel_of(c.top), bottom = c.pixel_of(c.bottom);
    device_line(left, top, left, bottom);
    device_line(left, bottom, c.x2, bottom);
    // The plot area starts right of the axis and ends above it.
    c.left += 1;
    c.bottom -= 1;
    // Step and scale still belong to the larger area; without this the points would not fit the
    // area inside the axes.
    c.measure();
}

void line_marks(const Chart& c) {
    for (size_t j = 0; j < c.values.size(); ++j) {
        const int32_t x = c.px(j), y = c.py(c.values[j]);
        const std::string label = chart_label(c.values[j]);
        const int32_t w = device_text_width(label.c_str()), h = device_text_height(label.c_str());
        // The label is centred on its point, then pushed in from the left edge and last from the
        // right, so the right edge wins when the label is too wide for both.
        int32_t lx = std::max(x - w / 2, c.pixel_of(c.left));
        if (lx + w > c.x2) lx = c.x2 - w;
        // Points in the lower half are labelled above and the others below, which turns the label
        // towards the middle of the area.
        const bool lower_half = y > c.top + c.height / 2;
        write_at(lx, lower_half ? y - h - 3 : y + 3, label);
        device_box(x - 2, y - 2, x + 2, y + 2, 1);
    }
}

void line_chart(const Chart& c) {
    // A single value draws no line, so it shows only if marks are on.
    for (size_t j = 1; j < c.values.size(); ++j)
        device_line(c.px(j - 1), c.py(c.values[j - 1]), c.px(j), c.py(c.values[j]));
    if (c.marks) line_marks(c);
}

// The label over a bar, or inside its top in a colour that shows on the bar.
void bar_mark(const Chart& c, int32_t x1, int32_t x2, int32_t y, int32_t colour, double v) {
    const std::string label = chart_label(v);
    const int32_t w = device_text_width(label.c_str()), h = device_text_height(label.c_str());
    // Added in 64 bits because the sum of two 32-bit positions can overflow.
    const int32_t lx = static_cast<int32_t>((int64_t{x1} + x2) / 2) - w / 2;
    if (y - h - 1 >= c.top) {
        write_at(lx, y - h - 1, label);
        return;
    }
    const bool dark = colour <= 6 || colour == 8;
    device_set_text_colours(dark ? 15 : 0, colour);
    write_at(lx, y + 1, label);
    // Back to the pair set by proc_chart, so that later labels do not keep this bar's background.
    device_set_text_colours(0, 15);
}

void bar_chart(const Chart& c) {
    const int32_t saved = device_colour(), bottom = c.pixel_of(c.bottom);
    for (size_t j = 0; j < c.values.size(); ++j) {
        const int32_t colour = static_cast<int32_t>(j % BAR_COLOURS);
        const int32_t x1 = c.px(j), y = c.py(c.values[j]);
        // A bar stops two pixels before the next one starts; the last has no successor and uses
        // the step. Five bars over 0 to 100 start at 0, 20, 40, 60 and 80; the first ends at 18,
        // the last at 99.
        const int32_t x2 = j + 1 < c.values.size() ? c.px(j + 1) - 2 : c.pixel_of(x1 + c.step - 1);
        device_set_colour(colour);
        device_box(x1, y, x2, bottom, 1);
        if (c.marks) bar_mark(c, x1, x2, y, colour, c.values[j]);
    }
    device_restore_colour(saved);
}

// [, style [, x1, y1, x2, y2]]
bool chart_options(Chart* c) {
    int32_t style = 0;
    int32_t area[4] = {0, 0, device_screen_width(), device_screen_height()};
    if (peek_byte() == BC_SEP) {
        arg_comma();
        if (run_state) return false;
        style = arg_int();
        if (run_state) return false;
        // The area is all or nothing: after this separator four coordinates must follow, or the
        // statement ends with an error.
        if (peek_byte() == BC_SEP)
            for (int32_t& v : area) {
                arg_comma();
                if (run_state) return false;
                v = graph_place(graph_arg_coord());
                if (run_state) return false;
            }
    }
    // The style is a set of bits, so 3 turns on both marks and ruler.
    c->marks = style & STYLE_MARKS;
    c->ruler = style & STYLE_RULER;
    c->x1 = area[0], c->y1 = area[1], c->x2 = area[2], c->y2 = area[3];
    return true;
}

// The values must not be empty, because the smallest and largest are dereferenced; proc_chart
// checks this.
void chart_draw(Chart& c) {
    c.tw0 = device_text_width("0");
    c.th0 = device_text_height("0");
    c.left = c.x1, c.top = c.y1, c.right = c.x2, c.bottom = c.y2;
    if (c.ruler) {
        // Room for five digits of value labels on the left and one row of element labels below.
        c.left = c.x1 + device_text_width("00000") + 1;
        c.bottom = c.y2 - (c.th0 + 1);
    }
    // The mark boxes reach two pixels out from their points, so the points at the edges move in by
    // as much.
    if (c.marks && c.line) c.left += 2, c.top += 2, c.right -= 2, c.bottom -= 2;
    const auto [lo, hi] = std::minmax_element(c.values.begin(), c.values.end());
    c.min = *lo;
    c.max = *hi;
    c.measure();
    if (c.ruler) ruler(c);
    if (c.line)
        line_chart(c);
    else
        bar_chart(c);
}

// CHART type, array [, style [, x1, y1, x2, y2]]
void proc_chart(int32_t) {
    Chart c = {};
    c.line = arg_int() != CHART_BAR;
    if (run_state) return;
    arg_comma();
    if (run_state) return;
    Variant temp;
    // Emptied first because value_drop at the end runs also when the array is a variable and temp
    // was not filled.
    value_reset(&temp);
    const Variant* a = nullptr;
    if (arg_is_var()) {
        a = arg_array_var();
    } else {
        arg_expr(&temp);
        a = &temp;
    }
    if (run_state == 0 && (!a || a->type != VT_ARRAY)) err_type_mismatch();
    // The values are copied before the options are evaluated, so the array is not read again after
    // later arguments have run. An empty array still has its options read, then draws nothing.
    if (run_state == 0 && chart_values(a, &c) && chart_options(&c) && !c.values.empty()) {
        const int32_t fg = device_colour(), bg = device_background();
        device_set_text_colours(0, 15);
        chart_draw(c);
        device_set_text_colours(fg, bg);
    }
    value_drop(&temp);
}

// PLOT xmin, xmax USE expression: the expression is checked for, and nothing is drawn.
void proc_plot(int32_t) {
    arg_real();
    if (run_state) return;
    arg_comma();
    if (run_state) return;
    arg_real();
    if (run_state) return;
    if (peek_byte() != BC_USE) {
        err_plot_missing_use();
        return;
    }
    // Steps over the USE code and the first integer after it; the second is the position where
    // execution goes on.
    exec.pc += 1;
    fetch_int();
    exec.pc = static_cast<uint32_t>(fetch_int());
}

}  // namespace

void graph_chart_register() {
    builtin_add_procedure(BC_P_CHART, proc_chart);
    builtin_add_procedure(BC_P_PLOT, proc_plot);
}
