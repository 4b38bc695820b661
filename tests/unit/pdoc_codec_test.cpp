/*
 * Tests the text compression of document records and the line end conversion that goes with it,
 * entirely in memory. The helpers wrap the pointer-and-length calls in byte vectors, and
 * expect_round_trip joins them into pack, unpack and compare. Separate tests decode and encode
 * hand-made tokens, because a round trip alone would miss a mistake that both directions share.
 * Line end conversion keeps a state between calls, so its cases feed text in pieces and then ask
 * for a last pending byte.
 */
#include "files/pdoc_codec.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

Bytes bytes_of(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes compress(const Bytes& in) {
    // The packed size is not known beforehand, so the buffer gets the upper bound and is then cut
    // to the length actually written.
    Bytes out(pdoc_compress_bound(in.size()));
    out.resize(pdoc_compress(in.data(), in.size(), out.data()));
    return out;
}

bool unpack(const Bytes& in, Bytes* out, size_t capacity = PDOC_UNPACK_CAPACITY) {
    out->assign(capacity, 0);
    size_t len = 0;
    if (!pdoc_unpack(in.data(), in.size(), out->data(), capacity, &len)) return false;
    out->resize(len);
    return true;
}

void expect_round_trip(const Bytes& text) {
    Bytes packed = compress(text), back;
    ASSERT_LE(packed.size(), pdoc_compress_bound(text.size()));
    // The extra byte of capacity gives an empty text a real buffer to unpack into.
    ASSERT_TRUE(unpack(packed, &back, text.size() + 1));
    EXPECT_EQ(back, text);
}

TEST(PdocCodec, UnpacksEachKindOfToken) {
    Bytes out;
    // 0x80 0x18 is a back-reference: the low 14 bits are 24, the upper 11 of them the distance, 24
    // / 8 = 3, and the lower 3 the length less 3, 0 + 3 = 3.
    ASSERT_TRUE(unpack({'a', 'b', 'c', 0x80, 0x18}, &out));
    EXPECT_EQ(std::string(out.begin(), out.end()), "abcabc");
    // A byte from 0xC0 up is a space and a character in one: 0xE1 with its top bit cleared is
    // 0x61, 'a'.
    ASSERT_TRUE(unpack({0xE1}, &out));
    EXPECT_EQ(std::string(out.begin(), out.end()), " a");
    // 0x02 announces two literal bytes, which are copied even though 0xC3 and 0x05 would be tokens
    // elsewhere. The 0x00 after them stands for itself.
    ASSERT_TRUE(unpack({0x02, 0xC3, 0x05, 0x00, 'x'}, &out));
    EXPECT_EQ(out, (Bytes{0xC3, 0x05, 0x00, 'x'}));
    // Distance 1, length 10: the copy overlaps its own output.
    ASSERT_TRUE(unpack({'z', 0x80, 0x0F}, &out));
    EXPECT_EQ(std::string(out.begin(), out.end()), std::string(11, 'z'));
}

TEST(PdocCodec, RefusesEveryStepOutsideItsInputOrOutput) {
    const Bytes hostile[] = {
        {0x05, 'a', 'b'},            // a literal run cut off by the end of the input
        {'a', 0x80},                 // a back-reference missing its second byte
        {0x80, 0x08},                // a distance before the start of the output
        {'a', 'b', 0x80, 0x18},      // distance 3 with only 2 bytes out
        {'a', 0x80, 0x00},           // distance 0
    };
    Bytes out;
    for (const Bytes& h : hostile) EXPECT_FALSE(unpack(h, &out)) << h.size();
    // Capacity: each kind of token stops at the last byte of room.
    EXPECT_FALSE(unpack({'a', 'b'}, &out, 1));
    EXPECT_FALSE(unpack({0xE1}, &out, 1));
    EXPECT_FALSE(unpack({0x03, 'a', 'b', 'c'}, &out, 2));
    // The copy would bring the output to 11 bytes. Checking the room at the start of a token is
    // not enough; the length has to be counted too.
    EXPECT_FALSE(unpack({'a', 0x80, 0x0F}, &out, 10));
    Bytes flood = {'a'};
    // Each pair adds ten bytes, so 1,402 bytes of input ask for 7,001 bytes of output.
    for (int i = 0; i < 700; ++i) flood.insert(flood.end(), {0x80, 0x0F});
    EXPECT_FALSE(unpack(flood, &out));
}

TEST(PdocCodec, RoundTripsRandomAndRepetitiveTexts) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 rng(12);
    for (size_t n : {0, 1, 2, 3, 11, 100, 4096, 5000}) {
        Bytes any(n), prose(n);
        for (uint8_t& b : any) b = static_cast<uint8_t>(rng());
        // Repeated spaces and letters give the packer matches and space pairs to find, and @ and ~
        // lie close to the ends of the range that can pair with a space.
        const char* letters = "  eeetaoin shrdlu\n@~";
        for (uint8_t& b : prose) b = static_cast<uint8_t>(letters[rng() % 20]);
        expect_round_trip(any);
        expect_round_trip(prose);
    }
    expect_round_trip(Bytes(4096, ' '));
    // 0x01 is itself a count code and 0xFF a space pair, so both must be escaped to survive; a
    // block of one value also exercises overlapping copies.
    expect_round_trip(Bytes(4096, 0x01));
    expect_round_trip(Bytes(4096, 0xFF));
    std::string lines;
    while (lines.size() < 4096) lines += "The line " + std::to_string(lines.size() % 97) + " of the text\n";
    expect_round_trip(bytes_of(lines));
}

TEST(PdocCodec, PacksRepetitionsAndSpacesSmall) {
    std::string text;
    for (int i = 0; i < 100; ++i) text += "one two three ";
    EXPECT_LT(compress(bytes_of(text)).size(), text.size() / 4);
    EXPECT_EQ(compress(bytes_of(" a b")), (Bytes{0xE1, 0xE2}));
    // Escaped bytes share one count byte, at most 8 to a count.
    Bytes high(9, 0xE9);
    high[0] = 0x01;
    Bytes packed = compress(high);
    ASSERT_GE(packed.size(), 2u);
    EXPECT_EQ(packed[0], 2);  // 0x01 0xE9 then a back-reference for the rest
    // The plain x ends the first run of escaped bytes, so each high byte carries its own count.
    EXPECT_EQ(compress({0x81, 'x', 0x82}), (Bytes{0x01, 0x81, 'x', 0x01, 0x82}));
}

struct LineEndCase {
    std::vector<std::string> pieces;
    std::string expected;
};

TEST(PdocCodec, ConvertsLineEndsAcrossPieces) {
    // A carriage return at the end of a piece is undecided until the next byte arrives: a line
    // feed joins it, anything else makes it a line end of its own. An empty piece must leave it
    // pending.
    const LineEndCase cases[] = {
        {{"a\r\nb"}, "a\nb"},
        {{"a\rb\r"}, "a\nb\n"},
        {{"a\r", "\nb"}, "a\nb"},
        {{"a\r", "b"}, "a\nb"},
        {{"\r\r\n"}, "\n\n"},
        {{"p\fq"}, "p\nq"},
        {{std::string("\x00\x01\x08\tx", 5)}, "\tx"},
        {{"\r", "", "\n"}, "\n"},
    };
    for (const LineEndCase& c : cases) {
        PdocLineEnds state;
        std::string out;
        for (const std::string& piece : c.pieces) {
            // One byte more than the input, because a carriage return held from the previous piece
            // can come out together with this one: after "a\r", the piece "b" yields two bytes.
            Bytes buf(piece.size() + 1);
            size_t n = pdoc_line_ends(&state, reinterpret_cast<const uint8_t*>(piece.data()), piece.size(), buf.data());
            out.append(buf.begin(), buf.begin() + static_cast<long>(n));
        }
        uint8_t last;
        if (pdoc_line_ends_finish(&state, &last)) out += static_cast<char>(last);
        EXPECT_EQ(out, c.expected) << c.pieces[0];
    }
}

}  // namespace
