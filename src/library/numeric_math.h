// The numeric library: one-argument functions, aggregates, statistics, plane geometry, colours.
#pragma once
#include <cstdint>

// One-argument real functions by function code (COS .. FRAC); false for a code outside the group.
bool num_real_function(int32_t code, double x, double* result);

double num_fix(double x);      // magnitude rounded up: FIX(-2.1) = -3
double num_int(double x);      // magnitude rounded down: INT(-2.9) = -2
double num_frac_signed(double x);  // the fraction with the sign of x: FRAC(-2.5) = -0.5
double num_round_digits(double x, int32_t decimals);  // ROUND; negative decimals round to tens, hundreds

// Statistics over n values
double stat_mean_deviation(const double* x, int32_t n);
double stat_spread_sample(const double* x, int32_t n);
double stat_spread_population(const double* x, int32_t n);

// Plane geometry
struct GeoPoint {
    double x, y;
};
double geo_seg_cos(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint d);
double geo_seg_sin(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint d);
double geo_seg_len(GeoPoint a, GeoPoint b);
double geo_poly_area(const GeoPoint* p, int32_t n);
double geo_dist_line(GeoPoint b, GeoPoint c, GeoPoint a);
double geo_dist_segment(GeoPoint b, GeoPoint c, GeoPoint a);
int32_t geo_side(GeoPoint a, GeoPoint b, GeoPoint q);

// Colours as the graphics layer reads them: -(r*65536 + g*256 + b). False when out of range.
bool num_rgb(double r, double g, double b, int32_t* colour);
bool num_rgbf(double r, double g, double b, int32_t* colour);
