#include "files/pdoc_codec.h"

namespace {

constexpr size_t MAX_DISTANCE = 2047;
constexpr size_t MIN_MATCH = 3;
constexpr size_t MAX_MATCH = 10;
constexpr int HASH_BITS = 12;
constexpr int CHAIN_STEPS = 128;  // candidates tried per position: keeps the cost linear
constexpr size_t NO_RUN = SIZE_MAX;

// Earlier positions with the same three leading bytes, newest first. Only the last 2048
// positions can be referred to, so a ring of that size holds every chain link still in reach.
struct MatchFinder {
    const uint8_t* in;
    size_t n;
    int32_t heads[1 << HASH_BITS];
    int32_t prev[MAX_DISTANCE + 1];

    MatchFinder(const uint8_t* text, size_t length) : in(text), n(length) {
        for (int32_t& h : heads) h = -1;
    }
    unsigned hash(size_t pos) const {
        unsigned v = (unsigned(in[pos]) << 16) | (unsigned(in[pos + 1]) << 8) | in[pos + 2];
        return (v * 2654435761u) >> (32 - HASH_BITS);
    }
    void insert(size_t pos) {
        if (pos + MIN_MATCH > n) return;
        unsigned h = hash(pos);
        prev[pos & MAX_DISTANCE] = heads[h];
        heads[h] = static_cast<int32_t>(pos);
    }
    // The longest earlier copy of the bytes at head (the nearest among equals); 0 when none
    // reaches three bytes. Copies may overlap the head: the unpacker copies byte by byte.
    size_t longest(size_t head, size_t* distance) const {
        if (head + MIN_MATCH > n) return 0;
        size_t best = 0;
        int32_t cand = heads[hash(head)];
        for (int steps = 0; cand >= 0 && steps < CHAIN_STEPS; ++steps) {
            size_t c = static_cast<size_t>(cand);
            if (head - c > MAX_DISTANCE) break;
            size_t len = 0;
            while (len < MAX_MATCH && head + len < n && in[c + len] == in[head + len]) ++len;
            if (len > best) {
                best = len;
                *distance = head - c;
                if (best == MAX_MATCH) break;
            }
            cand = prev[c & MAX_DISTANCE];
        }
        return best >= MIN_MATCH ? best : 0;
    }
};

// The token writer: a space waits to pair with a following byte 64-127, escaped bytes gather
// behind one count byte while nothing else comes between them.
struct Encoder {
    uint8_t* out;
    size_t len = 0;
    bool space = false;
    size_t run_at = NO_RUN;  // the count byte of the run of escaped bytes ending the output

    void put(uint8_t b) {
        out[len++] = b;
        run_at = NO_RUN;
    }
    void flush_space() {
        if (space) put(' ');
        space = false;
    }
    void escaped(uint8_t c) {
        if (run_at != NO_RUN && out[run_at] < 8) {
            ++out[run_at];
        } else {
            run_at = len;
            out[len++] = 1;
        }
        out[len++] = c;
    }
    void literal(uint8_t c) {
        if (space && c >= 64 && c <= 127) {
            space = false;
            put(static_cast<uint8_t>(c ^ 0x80));
            return;
        }
        flush_space();
        if (c == ' ')
            space = true;
        else if ((c >= 1 && c <= 8) || c >= 128)
            escaped(c);
        else
            put(c);
    }
    void reference(size_t distance, size_t length) {
        flush_space();
        unsigned w = 0x8000u | unsigned(distance << 3) | unsigned(length - MIN_MATCH);
        put(static_cast<uint8_t>(w >> 8));
        put(static_cast<uint8_t>(w & 0xFF));
    }
};

}  // namespace

size_t pdoc_compress(const uint8_t* in, size_t n, uint8_t* out) {
    MatchFinder finder(in, n);
    Encoder enc{out};
    size_t head = 0;
    while (head < n) {
        size_t distance = 0;
        size_t length = finder.longest(head, &distance);
        if (length) {
            enc.reference(distance, length);
        } else {
            enc.literal(in[head]);
            length = 1;
        }
        for (size_t end = head + length; head < end; ++head) finder.insert(head);
    }
    enc.flush_space();
    return enc.len;
}

bool pdoc_unpack(const uint8_t* in, size_t n, uint8_t* out, size_t capacity, size_t* out_len) {
    size_t o = 0;
    for (size_t i = 0; i < n;) {
        uint8_t c = in[i++];
        if (c >= 1 && c <= 8) {
            if (c > n - i || c > capacity - o) return false;
            for (uint8_t k = 0; k < c; ++k) out[o++] = in[i++];
        } else if (c < 128) {
            if (o == capacity) return false;
            out[o++] = c;
        } else if (c >= 192) {
            if (capacity - o < 2) return false;
            out[o++] = ' ';
            out[o++] = static_cast<uint8_t>(c ^ 0x80);
        } else {
            if (i == n) return false;
            unsigned w = (unsigned(c) << 8) | in[i++];
            size_t distance = (w >> 3) & MAX_DISTANCE;
            size_t length = (w & 7) + MIN_MATCH;
            if (distance == 0 || distance > o || length > capacity - o) return false;
            for (size_t k = 0; k < length; ++k, ++o) out[o] = out[o - distance];
        }
    }
    *out_len = o;
    return true;
}

size_t pdoc_line_ends(PdocLineEnds* state, const uint8_t* in, size_t n, uint8_t* out) {
    size_t k = 0;
    for (size_t i = 0; i < n; ++i) {
        uint8_t c = in[i];
        if (state->pending_cr) {
            state->pending_cr = false;
            out[k++] = '\n';
            if (c == '\n') continue;
        }
        if (c == '\r')
            state->pending_cr = true;
        else if (c > 8)
            out[k++] = c == '\f' ? '\n' : c;
    }
    return k;
}

size_t pdoc_line_ends_finish(PdocLineEnds* state, uint8_t* out) {
    if (!state->pending_cr) return 0;
    state->pending_cr = false;
    out[0] = '\n';
    return 1;
}
