/*
 * Turns a number into a short chart label, scaled by the largest unit it qualifies for.
 */
#include "library/chart_label.h"

#include <cmath>

#include "runtime/numconv.h"

std::string chart_label(double v) {
    struct Scale {
        double from, divisor;
        const char* suffix;
    };
    static constexpr Scale scales[] = {{1e10, 1e9, "G"}, {1e7, 1e6, "M"}, {1e4, 1e3, "K"}};
    char text[REAL_TEXT_SIZE];
    for (const Scale& s : scales) {
        if (!(std::fabs(v) >= s.from)) continue;
        real_to_text(v / s.divisor, text);
        std::string label(text);
        // 12345 becomes 12.345 and is cut to "12.3K"; for 123456 the dot sits at index 3, so it is
        // dropped too, giving "123K".
        label.resize(std::min<size_t>(label.size(), label.size() > 3 && label[3] == '.' ? 3 : 4));
        return label + s.suffix;
    }
    real_to_text(v, text);
    std::string label(text);
    if (label.size() > 5) label.resize(5);
    return label;
}
