/*
 * Checks the numeric library on small inputs whose answers can be worked out by hand:
 * single-argument functions, decimal rounding, statistics, plane geometry and colour packing.
 * Functions that can refuse their input return a bool and write through a pointer; the others
 * return the value directly and fall back to 0 for several degenerate inputs. The tests are
 * independent and share no state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "compiler/keywords.h"
#include "library/numeric_math.h"

namespace {

// 12345 marks a result that was never written, so a call that returns true without storing a value
// also fails the comparison.
double real_fn(int32_t code, double x) {
    double r = 12345;
    EXPECT_TRUE(num_real_function(code, x, &r)) << code;
    return r;
}

// INT cuts towards zero and FIX goes away from zero, so 2.1 gives 2 and 3 and -2.5 gives -2 and
// -3. FRAC keeps the sign of its argument.
TEST(NumericFunctions, RoundingFamily) {
    struct Case {
        int32_t code;
        double x, expected;
    } cases[] = {
        {BC_F_INT, -2.5, -2}, {BC_F_INT, 2.5, 2},     {BC_F_INT, -2.9, -2},  {BC_F_FIX, -2.5, -3},
        {BC_F_FIX, 2.5, 3},   {BC_F_FIX, 2.1, 3},     {BC_F_FIX, 2, 2},      {BC_F_FLOOR, -2.5, -3},
        {BC_F_CEIL, -2.5, -2}, {BC_F_FRAC, -2.5, -0.5}, {BC_F_FRAC, 2.25, 0.25}, {BC_F_ABS, -3, 3},
        {BC_F_DEG, 3.141592653589793, 180}, {BC_F_RAD, 90, 3.141592653589793 / 2}, {BC_F_CDBL, 7, 7},     {BC_F_SQR, 9, 3},
        {BC_F_LOG10, 1000, 3},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(real_fn(c.code, c.x), c.expected) << c.code << " " << c.x;
    EXPECT_TRUE(std::isnan(real_fn(BC_F_SQR, -1)));
    EXPECT_TRUE(std::isinf(real_fn(BC_F_LOG, 0)));
    double r;
    // SGN is not among the functions handled here; false tells the caller to look elsewhere.
    EXPECT_FALSE(num_real_function(BC_F_SGN, 1, &r));
}

// Halves go away from zero: 1250 at -2 digits is 12.5 hundreds, so 1300.
TEST(NumericFunctions, RoundDecimals) {
    EXPECT_DOUBLE_EQ(num_round_digits(2.5, 0), 3);
    EXPECT_DOUBLE_EQ(num_round_digits(-2.5, 0), -3);
    EXPECT_DOUBLE_EQ(num_round_digits(3.14159, 2), 3.14);
    EXPECT_DOUBLE_EQ(num_round_digits(1250, -2), 1300);
    EXPECT_DOUBLE_EQ(num_round_digits(-1250, -2), -1300);
    EXPECT_DOUBLE_EQ(num_round_digits(1234, -1), 1230);
    // 10 to the 400th is beyond a double, so the value comes back unchanged. For 1e300 at 20
    // digits it is the scaled product, 1e320, that overflows.
    EXPECT_DOUBLE_EQ(num_round_digits(1234.5, 400), 1234.5);
    EXPECT_DOUBLE_EQ(num_round_digits(1234.5, -400), 0);
    EXPECT_DOUBLE_EQ(num_round_digits(1e300, 20), 1e300);
}

// The mean is 2.5 and the squared deviations add up to 5, giving 5 / 4 and 5 / 3; no square root
// is taken. One value would make the sample divisor 0, so that case returns 0.
TEST(NumericStats, Spreads) {
    const double x[] = {1, 2, 3, 4};
    EXPECT_DOUBLE_EQ(stat_spread_population(x, 4), 1.25);
    EXPECT_NEAR(stat_spread_sample(x, 4), 5.0 / 3, 1e-12);
    EXPECT_DOUBLE_EQ(stat_mean_deviation(x, 4), 1);
    EXPECT_DOUBLE_EQ(stat_spread_sample(x, 1), 0);
    EXPECT_DOUBLE_EQ(stat_spread_population(x, 0), 0);
    EXPECT_DOUBLE_EQ(stat_mean_deviation(x, 0), 0);
}

TEST(NumericGeometry, SegmentsAndDistances) {
    GeoPoint o{0, 0}, ex{1, 0}, ey{0, 1};
    // Each pair of points is one segment, and the sine is positive when the turn from the first to
    // the second is counterclockwise. A segment without length has no direction and gives 0.
    EXPECT_DOUBLE_EQ(geo_seg_cos(o, ex, o, ey), 0);
    EXPECT_DOUBLE_EQ(geo_seg_sin(o, ex, o, ey), 1);
    EXPECT_DOUBLE_EQ(geo_seg_sin(o, ey, o, ex), -1);
    EXPECT_DOUBLE_EQ(geo_seg_cos(o, o, o, ey), 0);
    EXPECT_DOUBLE_EQ(geo_seg_len({1, 1}, {4, 5}), 5);
    EXPECT_NEAR(geo_dist_line(o, {1, 1}, {3, 1}), std::sqrt(2.0), 1e-12);
    // The foot of the perpendicular from (3, 1) lies beyond the segment, so the distance is taken
    // to the end (1, 0): the root of 2 * 2 + 1 * 1. Swapping the ends must not matter.
    EXPECT_NEAR(geo_dist_segment(o, ex, {3, 1}), std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(geo_dist_segment(ex, o, {3, 1}), std::sqrt(5.0), 1e-12);
    EXPECT_NEAR(geo_dist_segment(o, {2, 0}, {1, 1}), 1, 1e-12);
    EXPECT_NEAR(geo_dist_segment(o, {2, 0}, {-3, 4}), 5, 1e-12);
    EXPECT_DOUBLE_EQ(geo_dist_line(o, o, {3, 1}), 0);
    EXPECT_EQ(geo_side(o, ex, ey), 1);
    EXPECT_EQ(geo_side(o, ex, {0, -1}), -1);
    EXPECT_EQ(geo_side(o, ex, {5, 0}), 0);
}

// The area is signed, positive for counterclockwise order. Taken as (x1 - x2) * (y1 + y2) / 2 per
// edge, the triangle's first two edges give 0 and the closing edge from (2, 1) to (1, 0) gives the
// whole 0.5.
TEST(NumericGeometry, PolygonArea) {
    const GeoPoint ccw[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}};
    const GeoPoint cw[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {0, 0}};
    EXPECT_DOUBLE_EQ(geo_poly_area(ccw, 5), 1);
    EXPECT_DOUBLE_EQ(geo_poly_area(cw, 5), -1);
    const GeoPoint triangle[] = {{1, 0}, {2, 0}, {2, 1}, {1, 0}};
    EXPECT_DOUBLE_EQ(geo_poly_area(triangle, 4), 0.5);
    EXPECT_DOUBLE_EQ(geo_poly_area(triangle, 3), 0);  // without the first point again the closing edge is missing
    EXPECT_DOUBLE_EQ(geo_poly_area(ccw, 1), 0);
}

// Colours are packed as red * 65536 + green * 256 + blue and then negated. num_rgb cuts fractions
// off, while num_rgbf scales by 255 and rounds: 0.5 becomes 127.5 and then 128 in each channel.
TEST(NumericColours, RgbAndRgbf) {
    int32_t c = 0;
    ASSERT_TRUE(num_rgb(255, 0, 0, &c));
    EXPECT_EQ(c, -16711680);
    ASSERT_TRUE(num_rgb(1.9, 2.9, 3.9, &c));
    EXPECT_EQ(c, -(1 * 65536 + 2 * 256 + 3));
    ASSERT_TRUE(num_rgbf(1, 0, 0, &c));
    EXPECT_EQ(c, -16711680);
    ASSERT_TRUE(num_rgbf(0.5, 0.5, 0.5, &c));
    EXPECT_EQ(c, -8421504);
    EXPECT_FALSE(num_rgb(256, 0, 0, &c));
    EXPECT_FALSE(num_rgb(0, -1, 0, &c));
    EXPECT_FALSE(num_rgbf(0, 0, 1.01, &c));
}

}  // namespace
