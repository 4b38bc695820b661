// The text codec of document files: the line-end conversion applied before packing, and the
// compression of one text record (literals, runs of escaped bytes, space pairs and short
// back-references into the last 2047 bytes).
#pragma once
#include <cstddef>
#include <cstdint>

inline constexpr size_t PDOC_RECORD_TEXT = 4096;      // bytes of text per record when packing
inline constexpr size_t PDOC_UNPACK_CAPACITY = 6144;  // most bytes one record may unpack to

// Room the compressor may need for n bytes of input: at worst every byte is escaped alone.
inline constexpr size_t pdoc_compress_bound(size_t n) { return 2 * n + 1; }

// Compresses in[0, n) into out (at least pdoc_compress_bound(n) bytes); returns the length.
size_t pdoc_compress(const uint8_t* in, size_t n, uint8_t* out);

// Unpacks in[0, n) into out[0, capacity). False when a step would read past the input, write
// past the capacity, or copy from before the start of the output; *out_len is then undefined.
[[nodiscard]] bool pdoc_unpack(const uint8_t* in, size_t n, uint8_t* out, size_t capacity, size_t* out_len);

// Line ends of the stored text: bytes 0 to 8 are dropped, form feed and a lone CR become LF,
// CR LF becomes LF. A CR at the end of one piece waits for the first byte of the next.
struct PdocLineEnds {
    bool pending_cr = false;  // the last byte seen was a CR whose partner is not known yet
};

// Converts in[0, n) into out (room for n + 1 bytes); returns the bytes written.
size_t pdoc_line_ends(PdocLineEnds* state, const uint8_t* in, size_t n, uint8_t* out);
// Writes what the end of the text settles (a waiting CR); returns the bytes written (0 or 1).
size_t pdoc_line_ends_finish(PdocLineEnds* state, uint8_t* out);
