/*
 * Builds and combines 3x3 transforms for row vectors, and locates the crossing of two segments.
 * The offsets sit in m[6] and m[7]; applying a matrix ignores its third column, which the builders
 * here leave at 0, 0, 1.
 */
#include "library/geo_transform.h"

#include <cmath>

Mat3 m3_identity() { return {{1, 0, 0, 0, 1, 0, 0, 0, 1}}; }

Mat3 m3_rotation(double angle, double x, double y) {
    const double c = std::cos(angle), s = std::sin(angle);
    Mat3 t = m3_identity();
    t.m[0] = c;
    t.m[1] = s;
    t.m[3] = -s;
    t.m[4] = c;
    // These offsets keep the centre fixed. A quarter turn about (1, 0) gives offsets 1 and -1, so
    // (1, 0) maps to itself.
    t.m[6] = x * (1 - c) + y * s;
    t.m[7] = y * (1 - c) - x * s;
    return t;
}

Mat3 m3_scaling(double x, double y, double fx, double fy) {
    Mat3 t = m3_identity();
    t.m[0] = fx;
    t.m[4] = fy;
    t.m[6] = (1 - fx) * x;
    t.m[7] = (1 - fy) * y;
    return t;
}

Mat3 m3_translation(double tx, double ty) {
    Mat3 t = m3_identity();
    t.m[6] = tx;
    t.m[7] = ty;
    return t;
}

Mat3 m3_multiply(const Mat3& a, const Mat3& b) {
    Mat3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[3 * i + j] = a.m[3 * i] * b.m[j] + a.m[3 * i + 1] * b.m[3 + j] + a.m[3 * i + 2] * b.m[6 + j];
    return r;
}

GeoPoint m3_apply(const Mat3& m, GeoPoint p) {
    return {p.x * m.m[0] + p.y * m.m[3] + m.m[6], p.x * m.m[1] + p.y * m.m[4] + m.m[7]};
}

GeoCrossing geo_intersect(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint d) {
    const GeoPoint ab = {b.x - a.x, b.y - a.y}, cd = {d.x - c.x, d.y - c.y};
    // With a non-zero den, f / den is the position along ab and g / den the one along cd, both 0
    // to 1 inside. For (0,0)-(2,2) and (0,2)-(2,0), den is 8 and f and g are 4, so they cross at
    // (1,1).
    const double den = ab.y * cd.x - ab.x * cd.y;
    const double f = (a.x - c.x) * cd.y - cd.x * (a.y - c.y);
    const double g = (a.x - c.x) * ab.y - ab.x * (a.y - c.y);
    if (den == 0) return {f != 0 ? GEO_PARALLEL : GEO_SAME_LINE, {0, 0}};
    // Comparing f and g with den avoids dividing, but a negative den reverses the bounds.
    const bool inside = den > 0 ? (0 <= f && f <= den && 0 <= g && g <= den)
                                : (den <= f && f <= 0 && den <= g && g <= 0);
    int32_t type = GEO_APART;
    if (inside) type = (f == 0 || f == den || g == 0 || g == den) ? GEO_TOUCH : GEO_CROSS;
    const double k = f / den;
    GeoPoint at = {a.x + k * ab.x, a.y + k * ab.y};
    // On an axis-parallel second segment the crossing takes its exact coordinate.
    if (c.x == d.x) at.x = c.x;
    if (c.y == d.y) at.y = c.y;
    return {type, at};
}
