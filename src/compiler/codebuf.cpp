/*
 * Appends byte-code instructions to a growable buffer: a code byte, then little-endian operands in
 * the layout bc_instr_length steps over. Each put function first makes room, growing the block
 * through codebuf_resize, then writes at used and advances it. A buffer goes through
 * codebuf_create before any put and ends in codebuf_destroy. Growth can move the bytes, so
 * positions in the code are kept as offsets, not pointers.
 */
#include "compiler/codebuf.h"

#include <cstring>

namespace {

// Grows by one step when fewer than `reserve` bytes are left behind `used`.
void grow_for(CodeBuffer* buffer, int32_t reserve) {
    // Also grows when exactly `reserve` bytes are left: with capacity 1024 and reserve 4, used
    // 1020 already triggers it. One step is enough because the reserves passed here are at most
    // 16.
    if (buffer->used >= buffer->capacity - reserve) codebuf_resize(buffer, buffer->capacity + CODEBUF_STEP);
}

// Checks no room itself; the caller must have called grow_for for the whole instruction.
void put_raw_u32(CodeBuffer* buffer, uint32_t value) {
    bc_write_u32(buffer->bytes + buffer->used, value);
    buffer->used += 4;
}

void put_code_2u32(CodeBuffer* buffer, int code, uint32_t first, uint32_t second) {
    grow_for(buffer, 16);
    buffer->bytes[buffer->used++] = static_cast<uint8_t>(code);
    put_raw_u32(buffer, first);
    put_raw_u32(buffer, second);
}

}  // namespace

void codebuf_create(CodeBuffer* buffer) {
    buffer->block = MEM_ALLOC(CODEBUF_START);
    buffer->bytes = static_cast<uint8_t*>(mem_lock(buffer->block));
    buffer->capacity = CODEBUF_START;
    buffer->used = 0;
    buffer->read_pos = 0;
}

// Clearing the struct makes a second call harmless, as the block is then null.
void codebuf_destroy(CodeBuffer* buffer) {
    if (buffer->block) {
        mem_unlock(buffer->block);
        mem_free(buffer->block);
    }
    *buffer = CodeBuffer{};
}

// Shrinking cuts off code past the new end and pulls both positions back to it.
void codebuf_resize(CodeBuffer* buffer, int32_t new_size) {
    if (new_size < 1) new_size = 1;  // the memory manager refuses empty blocks
    mem_unlock(buffer->block);
    buffer->block = mem_realloc(buffer->block, new_size);
    // The block may have moved, so the old address must not be used again.
    buffer->bytes = static_cast<uint8_t*>(mem_lock(buffer->block));
    buffer->capacity = new_size;
    if (buffer->used > new_size) buffer->used = new_size;
    if (buffer->read_pos > new_size) buffer->read_pos = new_size;
}

void codebuf_put_byte(CodeBuffer* buffer, uint8_t byte) {
    grow_for(buffer, 2);
    buffer->bytes[buffer->used++] = byte;
}

void codebuf_put_u32(CodeBuffer* buffer, uint32_t value) {
    grow_for(buffer, 4);
    put_raw_u32(buffer, value);
}

void codebuf_put_code_u32(CodeBuffer* buffer, int code, uint32_t value) {
    grow_for(buffer, 8);
    buffer->bytes[buffer->used++] = static_cast<uint8_t>(code);
    put_raw_u32(buffer, value);
}

// A negative value keeps its bit pattern: -1 is stored as four FF bytes, which bc_read_i32 turns
// back into -1.
void codebuf_put_int(CodeBuffer* buffer, int32_t value) {
    codebuf_put_code_u32(buffer, BC_I32, static_cast<uint32_t>(value));
}

void codebuf_put_real(CodeBuffer* buffer, double value) {
    grow_for(buffer, 16);
    buffer->bytes[buffer->used++] = BC_R64;
    bc_write_f64(buffer->bytes + buffer->used, value);
    buffer->used += 8;
}

void codebuf_put_func(CodeBuffer* buffer, int32_t code) {
    codebuf_put_code_u32(buffer, BC_BIF, static_cast<uint32_t>(code));
}

void codebuf_put_proc(CodeBuffer* buffer, int32_t code) {
    codebuf_put_code_u32(buffer, BC_BIP, static_cast<uint32_t>(code));
}

void codebuf_put_ext_func(CodeBuffer* buffer, uint32_t lib, uint32_t index) {
    put_code_2u32(buffer, BC_EXF, lib, index);
}

void codebuf_put_ext_proc(CodeBuffer* buffer, uint32_t lib, uint32_t index) {
    put_code_2u32(buffer, BC_EXP, lib, index);
}

void codebuf_put_ctrl(CodeBuffer* buffer, int code, uint32_t address1, uint32_t address2) {
    put_code_2u32(buffer, code, address1, address2);
}

void codebuf_put_text(CodeBuffer* buffer, int code, const char* text, int32_t length) {
    size_t full = length < 0 ? strlen(text) : static_cast<size_t>(length);
    // A text of 65537 bytes is stored as 1 byte, and the length operand says 1 too, so stepping
    // over the code stays in line.
    int32_t n = static_cast<int32_t>(full & 0xFFFF);
    codebuf_put_code_u32(buffer, code, static_cast<uint32_t>(n));
    // Read only now, since writing the code and length may have grown the buffer. With used 1000,
    // n 3000 and capacity 1024, the loop reaches 4096 and resizes once.
    int32_t capacity = buffer->capacity;
    while (buffer->used + n > capacity) capacity += CODEBUF_STEP;
    if (capacity != buffer->capacity) codebuf_resize(buffer, capacity);
    memcpy(buffer->bytes + buffer->used, text, static_cast<size_t>(n));
    buffer->used += n;
}

const char* codebuf_put_quoted(CodeBuffer* buffer, const char* source) {
    const char* text = source + 1;
    // The first quote ends the text; there is no escape, so a doubled quote closes it too.
    const char* close = strchr(text, '"');
    if (!close) return source + strlen(source);
    codebuf_put_text(buffer, BC_STR, text, static_cast<int32_t>(close - text));
    return close + 1;
}

void codebuf_put_eoc(CodeBuffer* buffer) { codebuf_put_byte(buffer, BC_EOC); }

void codebuf_put_bytes(CodeBuffer* buffer, const void* bytes, int32_t n) {
    if (n <= 0) return;
    if (buffer->used + n > buffer->capacity) {
        // As used never exceeds capacity, adding n already gives enough room.
        int32_t capacity = buffer->capacity + n;
        while (buffer->used + n > capacity) capacity += CODEBUF_STEP;
        codebuf_resize(buffer, capacity);
    }
    memcpy(buffer->bytes + buffer->used, bytes, static_cast<size_t>(n));
    buffer->used += n;
}

// Changes a byte already written; any other offset is ignored.
void codebuf_poke(CodeBuffer* buffer, int32_t offset, uint8_t byte) {
    if (offset >= 0 && offset < buffer->used) buffer->bytes[offset] = byte;
}

void codebuf_append(CodeBuffer* destination, const CodeBuffer* source) {
    // Sets the capacity to fit, which can also shrink it: 10 and 20 used bytes give 34.
    codebuf_resize(destination, destination->used + source->used + 4);
    if (source->used > 0) memcpy(destination->bytes + destination->used, source->bytes, static_cast<size_t>(source->used));
    destination->used += source->used;
}
