#include <algorithm>
#include <cstdlib>
#include <vector>

#include "devices/draw_fill.h"

namespace {

// One non-horizontal edge, stepped one row at a time from its upper end.
struct Edge {
    int64_t x;          // current x
    int64_t ymin;       // row of the upper end
    int64_t step;       // whole pixels per row
    int64_t sign;       // -1 or 1
    int64_t error;      // error term, kept in (-dy, 0]
    int64_t increment;  // error added per row
    int64_t dy;
    int64_t remaining;  // rows left, the lowest row excluded
};

Edge make_edge(DrawPoint64 a, DrawPoint64 b) {
    if (b.y < a.y) std::swap(a, b);
    Edge e;
    const int64_t dx = b.x - a.x, adx = dx < 0 ? -dx : dx;
    e.dy = b.y - a.y;
    e.sign = dx <= 0 ? -1 : 1;
    e.x = a.x;
    e.ymin = a.y;
    e.remaining = e.dy;
    e.error = dx < 0 ? 1 - e.dy : 0;
    if (e.dy < adx) {
        e.step = adx / e.dy * e.sign;
        e.increment = adx % e.dy;
    } else {
        e.step = 0;
        e.increment = adx;
    }
    return e;
}

// k rows at once: the same x and error the row-by-row steps reach.
void advance(Edge& e, int64_t k) {
    const __int128 total = static_cast<__int128>(e.error) + static_cast<__int128>(e.increment) * k;
    const __int128 carries = total > 0 ? (total + e.dy - 1) / e.dy : 0;
    e.x += static_cast<int64_t>(static_cast<__int128>(e.step) * k + carries * e.sign);
    e.error = static_cast<int64_t>(total - carries * e.dy);
    e.remaining -= k;
}

void step(Edge& e) {
    e.x += e.step;
    e.error += e.increment;
    if (e.error > 0) {
        e.x += e.sign;
        e.error -= e.dy;
    }
}

void fill_row(const std::vector<Edge*>& active, int64_t y, DrawRect clip, DrawSpan span, void* ctx) {
    for (size_t i = 0; i + 1 < active.size(); i += 2) {
        // The right end is left out; a span whose ends meet draws nothing.
        int64_t x1 = active[i]->x, x2 = active[i + 1]->x - 1;
        if (x2 < x1) continue;
        x1 = std::max<int64_t>(x1, clip.x1);
        x2 = std::min<int64_t>(x2, clip.x2);
        if (x1 <= x2) span(ctx, static_cast<int32_t>(x1), static_cast<int32_t>(x2), static_cast<int32_t>(y));
    }
}

}  // namespace

void draw_polygon_fill(const DrawPoint64* points, int32_t n, DrawRect clip, DrawSpan span, void* ctx) {
    if (n < 3 || clip.x1 > clip.x2 || clip.y1 > clip.y2) return;
    std::vector<Edge> edges;
    edges.reserve(static_cast<size_t>(n) + 1);
    for (int32_t i = 0; i < n; ++i) {
        const DrawPoint64 a = points[i], b = points[i == 0 ? n - 1 : i - 1];
        if (a.y == b.y) continue;
        Edge e = make_edge(a, b);
        if (e.ymin + e.dy - 1 < clip.y1 || e.ymin > clip.y2) continue;
        if (e.ymin < clip.y1) {
            advance(e, clip.y1 - e.ymin);
            e.ymin = clip.y1;
        }
        edges.push_back(e);
    }
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.ymin != b.ymin ? a.ymin < b.ymin : a.x < b.x; });
    std::vector<Edge*> active;
    size_t next = 0;
    const auto by_x = [](const Edge* a, const Edge* b) { return a->x < b->x; };
    for (int64_t y = edges.empty() ? 0 : edges[0].ymin; y <= clip.y2 && (next < edges.size() || !active.empty());
         ++y) {
        while (next < edges.size() && edges[next].ymin == y) {
            Edge* e = &edges[next++];
            active.insert(std::upper_bound(active.begin(), active.end(), e, by_x), e);
        }
        fill_row(active, y, clip, span, ctx);
        size_t kept = 0;
        for (Edge* e : active) {
            if (--e->remaining == 0) continue;
            step(*e);
            active[kept++] = e;
        }
        active.resize(kept);
        std::stable_sort(active.begin(), active.end(), by_x);
    }
}
