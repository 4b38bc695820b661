// Plane geometry of the drawing statements: 3x3 transforms of row vectors (x, y, 1) and the
// crossing of two segments.
#pragma once
#include <cstdint>

#include "library/numeric_math.h"

// Row by row: m[0..2] is the first row. A point maps to (x, y, 1) x M.
struct Mat3 {
    double m[9];
};

Mat3 m3_identity();
Mat3 m3_rotation(double angle, double x, double y);  // about (x, y)
Mat3 m3_scaling(double x, double y, double fx, double fy);  // about (x, y)
Mat3 m3_translation(double tx, double ty);
Mat3 m3_multiply(const Mat3& a, const Mat3& b);  // a x b: a applies first
GeoPoint m3_apply(const Mat3& m, GeoPoint p);

// INTERSECT kinds
enum : int32_t {
    GEO_APART = 0,     // the lines cross outside the segments
    GEO_CROSS = 1,     // the segments cross
    GEO_PARALLEL = 2,
    GEO_SAME_LINE = 3,
    GEO_TOUCH = 4,     // the segments cross at an end of one of them
};
struct GeoCrossing {
    int32_t type;
    GeoPoint at;  // (0, 0) for parallel segments and segments on one line
};
GeoCrossing geo_intersect(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint d);
