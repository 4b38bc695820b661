// Pieces the document reader and writer share: big-endian fields and positioned transfers.
#pragma once
#include <cerrno>
#include <cstddef>
#include <cstdint>

#include "files/pdoc_file.h"

inline uint16_t pdoc_get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint32_t pdoc_get32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }
inline void pdoc_put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}
inline void pdoc_put32(uint8_t* p, uint32_t v) {
    pdoc_put16(p, v >> 16);
    pdoc_put16(p + 2, v);
}

// Positioned transfers of the whole count; false with errno set on a failure. A read that
// meets the end of the file stops early and reports in *got how much it got.
bool pdoc_read_at(int fd, void* buffer, size_t n, uint64_t at, size_t* got);
bool pdoc_write_at(int fd, const void* bytes, size_t n, uint64_t at);

// PDOC_SYSTEM, with the error number of the call that just failed.
inline PdocStatus pdoc_system_failure(int* error_number) {
    *error_number = errno;
    return PDOC_SYSTEM;
}
