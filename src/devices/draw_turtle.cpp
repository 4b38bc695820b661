/*
 * Runs a string of one-letter drawing commands from a pen position the caller owns. The loop takes
 * B and N prefixes, then one letter, whose handler reads its numbers through the shared read
 * position, so text is consumed strictly left to right. Movements all end in one step that clamps
 * the target, draws unless blind and stores the pen unless it is kept. A stop on bad input leaves
 * the effects of earlier commands in place.
 */
#include "devices/draw_turtle.h"

namespace {

class Turtle {
public:
    Turtle(std::string_view text, int32_t* x, int32_t* y, const DrawOps& ops)
        : text_(text), x_(x), y_(y), ops_(ops) {}

    TurtleResult run() {
        TurtleResult r = {TurtleStop::End, 0, false};
        for (;;) {
            prefixes();
            if (at_end()) return r;
            const char c = text_[pos_++];
            switch (c | 0x20) {
            case 'u': relative(0, -1); break;
            case 'd': relative(0, 1); break;
            case 'l': relative(-1, 0); break;
            case 'r': relative(1, 0); break;
            case 'e': relative(1, -1); break;
            case 'f': relative(1, 1); break;
            case 'g': relative(-1, 1); break;
            case 'h': relative(-1, -1); break;
            case 'c':
                ops_.colour(static_cast<int32_t>(number()));
                r.colour_changed = true;
                break;
            case 'm':
                if (!move()) {
                    r.stop = TurtleStop::MissingComma;
                    return r;
                }
                break;
            default:
                r.stop = TurtleStop::Unsupported;
                r.bad = c;
                return r;
            }
        }
    }

private:
    static constexpr int64_t NUMBER_MAX = INT32_MAX;  // longer digit runs saturate here

    bool at_end() const { return pos_ >= text_.size() || text_[pos_] == 0; }
    char peek() const { return at_end() ? 0 : text_[pos_]; }

    // B and N: drawing off, pen kept; each prefix run sets both modes anew.
    void prefixes() {
        // In BN one pass sets both modes; in NB the second pass starts over and leaves only blind_
        // set.
        for (char c = peek(); (c | 0x20) == 'b' || (c | 0x20) == 'n'; c = peek()) {
            blind_ = (c | 0x20) == 'b';
            if (blind_) ++pos_;
            keep_ = (peek() | 0x20) == 'n';
            if (keep_) ++pos_;
        }
    }

    // An optional '-' and decimal digits, none meaning 0.
    int64_t number() {
        const bool negative = peek() == '-';
        if (negative) ++pos_;
        int64_t n = 0;
        for (char c = peek(); c >= '0' && c <= '9'; c = peek()) {
            // n is at most INT32_MAX before this step, so the product fits 64 bits; surplus digits
            // are still consumed, not left as commands.
            n = n * 10 + (c - '0');
            if (n > NUMBER_MAX) n = NUMBER_MAX;
            ++pos_;
        }
        return negative ? -n : n;
    }

    void relative(int dx, int dy) {
        // A minus reverses the direction: from (10, 20), E5 aims at (15, 15) and E-5 at (5, 25).
        const int64_t n = number();
        go(*x_ + dx * n, *y_ + dy * n);
    }

    // M x,y absolute; M+x,y and M-x,y relative to the pen.
    bool move() {
        const bool rel = peek() == '+' || peek() == '-';
        // Only the plus is skipped here; a minus stays for number() to read as the sign.
        if (peek() == '+') ++pos_;
        const int64_t mx = number();
        if (peek() != ',') return false;
        ++pos_;
        const int64_t my = number();
        if (rel)
            go(*x_ + mx, *y_ + my);
        else
            go(mx, my);
        return true;
    }

    void go(int64_t tx, int64_t ty) {
        const int32_t nx = draw_clamp32(tx), ny = draw_clamp32(ty);
        // The line comes before the pen is stored, since it starts at the old *x_, *y_.
        if (!blind_) ops_.line(*x_, *y_, nx, ny);
        if (!keep_) {
            *x_ = nx;
            *y_ = ny;
        }
    }

    std::string_view text_;
    size_t pos_ = 0;
    int32_t* x_;
    int32_t* y_;
    const DrawOps& ops_;
    bool blind_ = false;  // B: move without drawing
    bool keep_ = false;   // N: the pen stays where it was
};

}  // namespace

TurtleResult draw_turtle(std::string_view text, int32_t* x, int32_t* y, const DrawOps& ops) {
    return Turtle(text, x, y, ops).run();
}
