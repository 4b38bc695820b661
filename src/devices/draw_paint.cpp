/*
 * Fills a connected region from a seed with a stack of pending pixels instead of recursion.
 * draw_paint rejects empty areas, seeds outside and seeds with nothing to fill, then hands over to
 * Painter. Each popped seed grows into a full horizontal run, which is marked, drawn and used to
 * find seeds on the two neighbouring rows. The marks, not the colours read back, guarantee that
 * the loop ends.
 */
#include <cstddef>
#include <vector>

#include "devices/draw_fill.h"

namespace {

// The pixels of the area already filled or queued, one bit each: the fill ends whatever the
// fill colour reads back as.
class Visited {
public:
    // Rounds up to whole 64-bit words: 10 by 10 pixels need (100 + 63) / 64 = 2. The area must not
    // be empty, which draw_paint checks beforehand.
    explicit Visited(const DrawRect& a)
        : area_(a), width_(static_cast<size_t>(a.x2 - a.x1) + 1),
          bits_((width_ * (static_cast<size_t>(a.y2 - a.y1) + 1) + 63) / 64) {}
    bool test(int32_t x, int32_t y) const {
        const size_t i = index(x, y);
        return bits_[i / 64] >> (i % 64) & 1;
    }
    void set(int32_t x, int32_t y) {
        const size_t i = index(x, y);
        bits_[i / 64] |= uint64_t{1} << (i % 64);
    }

private:
    size_t index(int32_t x, int32_t y) const {
        return static_cast<size_t>(y - area_.y1) * width_ + static_cast<size_t>(x - area_.x1);
    }
    DrawRect area_;
    size_t width_;
    std::vector<uint64_t> bits_;
};

struct Seed {
    int32_t x, y;
};

class Painter {
public:
    Painter(const PaintJob& job, int32_t target) : job_(job), target_(target), visited_(job.area) {}

    void run() {
        push(static_cast<int32_t>(job_.seed_x), static_cast<int32_t>(job_.seed_y));
        while (!stack_.empty()) {
            const Seed s = stack_.back();
            stack_.pop_back();
            fill_run(s);
        }
    }

private:
    bool in_region(int32_t x, int32_t y) const {
        // Tested before the colour, since a drawn pixel may still read back as part of the region.
        if (visited_.test(x, y)) return false;
        const int32_t c = job_.pixel(job_.ctx, x, y);
        return job_.mode == PaintMode::While ? c == target_ : c != job_.border;
    }

    void push(int32_t x, int32_t y) { stack_.push_back({x, y}); }

    // The run through s, then one seed per run of region pixels on the rows above and below.
    // A seed whose pixel was filled meanwhile is dropped.
    void fill_run(Seed s) {
        if (!in_region(s.x, s.y)) return;
        const DrawRect& a = job_.area;
        int32_t left = s.x, right = s.x;
        while (left > a.x1 && in_region(left - 1, s.y)) --left;
        while (right < a.x2 && in_region(right + 1, s.y)) ++right;
        // Pixels are marked here and not in push, so one pixel may be queued twice. The marks must
        // be set before the neighbouring rows are searched.
        for (int32_t x = left; x <= right; ++x) visited_.set(x, s.y);
        job_.span(job_.ctx, left, right, s.y);
        if (s.y > a.y1) queue_row(left, right, s.y - 1);
        if (s.y < a.y2) queue_row(left, right, s.y + 1);
    }

    // Pushes the first pixel of each stretch: with region pixels at 3, 4, 6 and 7 it queues 3 and
    // 6. Stretches reaching past left or right are completed later by fill_run.
    void queue_row(int32_t left, int32_t right, int32_t y) {
        bool in_run = false;
        for (int32_t x = left; x <= right; ++x) {
            const bool inside = in_region(x, y);
            if (inside && !in_run) push(x, y);
            in_run = inside;
        }
    }

    const PaintJob& job_;
    int32_t target_;
    Visited visited_;
    std::vector<Seed> stack_;
};

}  // namespace

void draw_paint(const PaintJob& job) {
    const DrawRect& a = job.area;
    if (a.x1 > a.x2 || a.y1 > a.y2) return;
    // The seed is compared in 64 bits, so the narrowing casts after this keep its value.
    if (job.seed_x < a.x1 || job.seed_x > a.x2 || job.seed_y < a.y1 || job.seed_y > a.y2) return;
    const int32_t sx = static_cast<int32_t>(job.seed_x), sy = static_cast<int32_t>(job.seed_y);
    const int32_t seed_colour = job.pixel(job.ctx, sx, sy);
    if (job.mode == PaintMode::While ? seed_colour == job.fill : seed_colour == job.border) return;
    Painter(job, seed_colour).run();
}
