// The program image: one memory block holding a 64-byte header, the label table and the code
// segment (main program, one BC_STOP, then the DATA constants).
#pragma once
#include <cstdint>

#include "compiler/codebuf.h"
#include "runtime/memmgr.h"

// Header layout (offsets in bytes; every field little-endian)
inline constexpr int32_t IMAGE_SIGNATURE_AT = 0;     // the byte 'V'
inline constexpr int32_t IMAGE_FORMAT_AT = 2;        // u16 1
inline constexpr int32_t IMAGE_VERSION_AT = 4;       // interpreter version
inline constexpr int32_t IMAGE_KIND_AT = 8;          // 5
inline constexpr int32_t IMAGE_TOTAL_SIZE_AT = 12;   // 64 + 4 * labels + code length
inline constexpr int32_t IMAGE_CODE_LENGTH_AT = 16;
inline constexpr int32_t IMAGE_VARIABLES_AT = 20;    // system variables included
inline constexpr int32_t IMAGE_LABELS_AT = 24;
inline constexpr int32_t IMAGE_DATA_START_AT = 28;   // code offset of the DATA constants
inline constexpr int32_t IMAGE_HEADER_SIZE = 64;     // 32..63 reserved, zero
inline constexpr uint8_t IMAGE_SIGNATURE = 'V';
inline constexpr uint32_t IMAGE_VERSION = 0x0801;
inline constexpr uint32_t IMAGE_KIND = 5;
inline constexpr int32_t IMAGE_SPARE = 4;            // bytes allocated beyond the total size

struct ProgramImage {
    MemHandle handle;  // the image block
    uint8_t* data;     // the block while locked (image_lock), null while unlocked
};

// Allocates the block (total size + 4 bytes), writes the header, the label addresses and the
// code, and leaves the block unlocked. Progress and statistics lines are the caller's.
ProgramImage* image_build(const CodeBuffer* code, const int32_t* label_addrs, int32_t labels,
                          int32_t variables, int32_t data_start);
void image_free(ProgramImage* image);  // frees block and record; null is allowed
uint8_t* image_lock(ProgramImage* image);  // sets and returns data
void image_unlock(ProgramImage* image);

// Accessors on a locked image
inline int32_t image_code_length(const ProgramImage* image) {
    return bc_read_i32(image->data + IMAGE_CODE_LENGTH_AT);
}
inline int32_t image_variable_count(const ProgramImage* image) {
    return bc_read_i32(image->data + IMAGE_VARIABLES_AT);
}
inline int32_t image_label_count(const ProgramImage* image) {
    return bc_read_i32(image->data + IMAGE_LABELS_AT);
}
inline int32_t image_data_start(const ProgramImage* image) {
    return bc_read_i32(image->data + IMAGE_DATA_START_AT);
}
inline const uint8_t* image_label_table(const ProgramImage* image) {
    return image->data + IMAGE_HEADER_SIZE;
}
inline int32_t image_label_address(const ProgramImage* image, int32_t index) {
    return bc_read_i32(image_label_table(image) + 4 * index);
}
inline uint8_t* image_code(const ProgramImage* image) {
    return image->data + IMAGE_HEADER_SIZE + 4 * image_label_count(image);
}
