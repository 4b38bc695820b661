// Growable byte-code buffers, the operand encoding and the one instruction-length rule.
#pragma once
#include <cstdint>
#include <cstring>

#include "compiler/keywords.h"
#include "runtime/memmgr.h"

inline constexpr int32_t CODEBUF_START = 1024;  // capacity at creation
inline constexpr int32_t CODEBUF_STEP = 1024;   // growth step

struct CodeBuffer {
    MemHandle block;   // the memory block
    uint8_t* bytes;    // the block, locked for the buffer's whole life
    int32_t read_pos;  // read position of the compile-time expression pass
    int32_t capacity;  // bytes allocated
    int32_t used;      // bytes written
};

void codebuf_create(CodeBuffer* buffer);
void codebuf_destroy(CodeBuffer* buffer);
void codebuf_resize(CodeBuffer* buffer, int32_t new_size);
void codebuf_put_byte(CodeBuffer* buffer, uint8_t byte);
void codebuf_put_u32(CodeBuffer* buffer, uint32_t value);
void codebuf_put_code_u32(CodeBuffer* buffer, int code, uint32_t value);
void codebuf_put_int(CodeBuffer* buffer, int32_t value);
void codebuf_put_real(CodeBuffer* buffer, double value);
void codebuf_put_func(CodeBuffer* buffer, int32_t code);
void codebuf_put_proc(CodeBuffer* buffer, int32_t code);
void codebuf_put_ext_func(CodeBuffer* buffer, uint32_t lib, uint32_t index);
void codebuf_put_ext_proc(CodeBuffer* buffer, uint32_t lib, uint32_t index);
void codebuf_put_ctrl(CodeBuffer* buffer, int code, uint32_t address1, uint32_t address2);
// The length is kept modulo 65536; `length` -1 takes strlen(text).
void codebuf_put_text(CodeBuffer* buffer, int code, const char* text, int32_t length = -1);
// `source` points at an opening double quote; returns the position after the closing quote,
// or the end of `source` (writing nothing) when there is none.
const char* codebuf_put_quoted(CodeBuffer* buffer, const char* source);
void codebuf_put_eoc(CodeBuffer* buffer);
void codebuf_put_bytes(CodeBuffer* buffer, const void* bytes, int32_t n);
void codebuf_poke(CodeBuffer* buffer, int32_t offset, uint8_t byte);
void codebuf_append(CodeBuffer* destination, const CodeBuffer* source);

// Little-endian operands
inline uint32_t bc_read_u32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
inline int32_t bc_read_i32(const uint8_t* p) { return static_cast<int32_t>(bc_read_u32(p)); }
inline double bc_read_f64(const uint8_t* p) {
    uint64_t bits = static_cast<uint64_t>(bc_read_u32(p)) | static_cast<uint64_t>(bc_read_u32(p + 4)) << 32;
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
inline void bc_write_u32(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
    p[2] = static_cast<uint8_t>(value >> 16);
    p[3] = static_cast<uint8_t>(value >> 24);
}
inline void bc_write_f64(uint8_t* p, double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    bc_write_u32(p, static_cast<uint32_t>(bits));
    bc_write_u32(p + 4, static_cast<uint32_t>(bits >> 32));
}

// Length in bytes of the instruction at p, code byte included. Pass 2, the listing and the
// executor's expression skipper all step through code with it.
inline int32_t bc_instr_length(const uint8_t* p) {
    switch (p[0]) {
    case BC_I32: case BC_VAR: case BC_TLN: case BC_BIF: case BC_BIP: case BC_GOSUB:
    case BC_RESTORE:
        return 5;
    case BC_R64: case BC_UDF: case BC_UDP: case BC_EXF: case BC_EXP:
        return 9;
    case BC_STR:
        return static_cast<int32_t>(5u + bc_read_u32(p + 1));
    case BC_LOG: case BC_CMP: case BC_ADD: case BC_MUL: case BC_POW: case BC_UNR: case BC_SEP:
    case BC_EXIT:
        return 2;
    case BC_CRV:
        return 2 + 4 * p[1];
    case BC_PARAM:
        return 2 + 5 * p[1];
    case BC_GOTO: case BC_OPTION:
        return 6;
    case BC_IF: case BC_ELSE: case BC_ELIF: case BC_ENDIF: case BC_FOR: case BC_NEXT:
    case BC_WHILE: case BC_WEND: case BC_REPEAT: case BC_UNTIL: case BC_USE:
        return 9;
    case BC_ONJMP:
        return 11 + 4 * p[10];
    default:
        return 1;
    }
}
