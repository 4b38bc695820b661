/*
 * Packs a finished code buffer and its label addresses into one block behind a memory handle, and
 * manages access to that block afterwards. image_build fills the block under a lock of its own and
 * hands back a record whose data is null. Readers call image_lock before using the header's
 * accessors, which go through data, and image_unlock or image_free ends that access.
 */
#include "compiler/image.h"

#include <cstring>

ProgramImage* image_build(const CodeBuffer* code, const int32_t* label_addrs, int32_t labels,
                          int32_t variables, int32_t data_start) {
    if (labels < 0) labels = 0;
    int32_t code_length = code->used;
    // With 3 labels and 100 code bytes the total is 64 + 12 + 100 = 176, and 180 bytes are
    // allocated.
    int32_t total = IMAGE_HEADER_SIZE + 4 * labels + code_length;

    auto* image = static_cast<ProgramImage*>(TMP_ALLOC(sizeof(ProgramImage)));
    image->handle = MEM_ALLOC(total + IMAGE_SPARE);
    uint8_t* block = static_cast<uint8_t*>(mem_lock(image->handle));
    // The zero fill supplies the reserved header bytes, the high byte of the format field and the
    // spare bytes, none of which is written below.
    memset(block, 0, static_cast<size_t>(total + IMAGE_SPARE));

    block[IMAGE_SIGNATURE_AT] = IMAGE_SIGNATURE;
    block[IMAGE_FORMAT_AT] = 1;
    bc_write_u32(block + IMAGE_VERSION_AT, IMAGE_VERSION);
    bc_write_u32(block + IMAGE_KIND_AT, IMAGE_KIND);
    bc_write_u32(block + IMAGE_TOTAL_SIZE_AT, static_cast<uint32_t>(total));
    bc_write_u32(block + IMAGE_CODE_LENGTH_AT, static_cast<uint32_t>(code_length));
    bc_write_u32(block + IMAGE_VARIABLES_AT, static_cast<uint32_t>(variables));
    bc_write_u32(block + IMAGE_LABELS_AT, static_cast<uint32_t>(labels));
    bc_write_u32(block + IMAGE_DATA_START_AT, static_cast<uint32_t>(data_start));

    uint8_t* table = block + IMAGE_HEADER_SIZE;
    for (int32_t i = 0; i < labels; ++i) bc_write_u32(table + 4 * i, static_cast<uint32_t>(label_addrs[i]));
    if (code_length > 0) memcpy(table + 4 * labels, code->bytes, static_cast<size_t>(code_length));

    mem_unlock(image->handle);
    // image_lock takes a null data as "not locked", so the new record must start that way.
    image->data = nullptr;
    return image;
}

uint8_t* image_lock(ProgramImage* image) {
    // Locks do not nest: a second call returns the same pointer, and a single image_unlock ends
    // the access for both callers.
    if (!image->data) image->data = static_cast<uint8_t*>(mem_lock(image->handle));
    return image->data;
}

void image_unlock(ProgramImage* image) {
    if (!image->data) return;
    mem_unlock(image->handle);
    image->data = nullptr;
}

void image_free(ProgramImage* image) {
    if (!image) return;
    image_unlock(image);
    if (image->handle) mem_free(image->handle);
    TMP_FREE(image);
}
