/*
 * Plane geometry on points: angles between segments, lengths, areas, distances and sides. The
 * distance functions build on the sine and cosine of the angle between two segments, which are 0
 * when either segment has no length.
 */
#include <cmath>

#include "library/numeric_math.h"

namespace {

double length(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

bool same(GeoPoint p, GeoPoint q) { return p.x == q.x && p.y == q.y; }

}  // namespace

double geo_seg_cos(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint d) {
    double ax = b.x - a.x, ay = b.y - a.y, bx = d.x - c.x, by = d.y - c.y;
    double la = length(ax, ay), lb = length(bx, by);
    if (la == 0 || lb == 0) return 0;
    return (ax * bx + ay * by) / (la * lb);
}

double geo_seg_sin(GeoPoint a, GeoPoint b, GeoPoint c, GeoPoint d) {
    double ax = b.x - a.x, ay = b.y - a.y, bx = d.x - c.x, by = d.y - c.y;
    double la = length(ax, ay), lb = length(bx, by);
    if (la == 0 || lb == 0) return 0;
    return (ax * by - ay * bx) / (la * lb);
}

double geo_seg_len(GeoPoint a, GeoPoint b) { return length(b.x - a.x, b.y - a.y); }

// No closing edge is added, so a closed outline must repeat its first point at the end.
// Counter-clockwise order, with y up, gives a positive area.
double geo_poly_area(const GeoPoint* p, int32_t n) {
    double sum = 0;
    for (int32_t i = 0; i + 1 < n; i++) sum += (p[i].x - p[i + 1].x) * (p[i].y + p[i + 1].y);
    return sum / 2;
}

double geo_dist_line(GeoPoint b, GeoPoint c, GeoPoint a) {
    if (same(b, c) || same(a, b) || same(a, c)) return 0;
    return geo_seg_len(b, a) * std::fabs(geo_seg_sin(b, a, b, c));
}

double geo_dist_segment(GeoPoint b, GeoPoint c, GeoPoint a) {
    if (same(b, c) || same(a, b) || same(a, c)) return 0;
    // A negative cosine means a lies beyond this end, so the end itself is nearest.
    if (geo_seg_cos(b, c, b, a) < 0) return geo_seg_len(a, b);
    if (geo_seg_cos(c, b, c, a) < 0) return geo_seg_len(a, c);
    return geo_dist_line(b, c, a);
}

// With y up, 1 means q is left of the direction from a to b.
int32_t geo_side(GeoPoint a, GeoPoint b, GeoPoint q) {
    double s = (a.y - b.y) * q.x + (b.x - a.x) * q.y + b.y * a.x - a.y * b.x;
    return s > 0 ? 1 : s < 0 ? -1 : 0;
}
