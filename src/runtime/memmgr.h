// The memory manager: every block is recorded with the module and check number that took it,
// usage statistics are kept, and leaks are reported when the process ends.
#pragma once
#include <cstddef>
#include <cstdio>
#include <cstdint>

using MemHandle = int32_t;

void memmgr_start();        // resets statistics, registers the exit report
void memmgr_hide_leaks();   // leave the per-block leak lines out of the exit report
void memmgr_list_live(FILE* out);  // a line per block allocated now, where it was taken
bool memmgr_recycles_blocks();  // small blocks go to free lists (false in AddressSanitizer builds)
int64_t memmgr_peak_bytes();    // highest total of allocated bytes so far
int64_t memmgr_current_bytes(); // bytes allocated now
int32_t memmgr_handles_issued(); // highest handle number issued so far
// Raises the peak as a block of this many bytes taken and given back at once would: a fast
// path that skips a temporary keeps the figures of the path it replaces.
void memmgr_count_transient(size_t bytes);
// Counts bytes as taken (negative: given back) without a block: a fast path that skips a
// temporary held while other work runs keeps the figures of the path it replaces.
void memmgr_count_held(int64_t bytes);

// Numbered handles (compiler buffers, program image)
MemHandle MemHandleNewX(int32_t size, const char* file, int line);
void MemHandleFree(MemHandle h);
MemHandle MemPtrRecoverHandle(void* p);
void MemPtrFree(void* p);
int32_t MemPtrSize(void* p);

// Guarded wrappers: failures are fatal stops
MemHandle mem_alloc(int32_t size, const char* file, int line);
void* mem_lock(MemHandle h);
void mem_unlock(MemHandle h);
MemHandle mem_realloc(MemHandle h, int32_t size);
void mem_free(MemHandle h);

// Temporary blocks are zero-filled, locked once, and found again through a header before
// the block, so freeing never searches.
void* tmp_alloc(size_t size, const char* file, int line);
void* tmp_try_alloc(size_t size, const char* file, int line);  // null instead of a fatal stop
void tmp_free(void* p, const char* file, int line);
void* tmp_realloc(void* p, size_t size);  // a null p allocates; a grown tail is zero-filled
char* tmp_text_copy(const char* text);
size_t tmp_size(const void* p);  // size of a block from tmp_alloc
// The length of the text held by a block from tmp_alloc, noted by the code that wrote it, so
// that a text grown a piece at a time is not measured again for every piece. The note lasts
// until the block is resized or released; SIZE_MAX when there is none.
void tmp_note_text_length(const void* p, size_t length);
size_t tmp_noted_text_length(const void* p);

#define TMP_ALLOC(n) tmp_alloc((n), __FILE__, __LINE__)
#define TMP_FREE(p) tmp_free((p), __FILE__, __LINE__)
#define MEM_ALLOC(n) mem_alloc((n), __FILE__, __LINE__)

// A linked list of copied data blocks
struct TmpListNode {
    void* data;
    size_t size;
    TmpListNode* next;
};
struct TmpList {
    TmpListNode* head;
    TmpListNode* tail;
    int32_t count;
};
void tmplist_start(TmpList* list);
void tmplist_add(TmpList* list, const void* data, size_t size);
void tmplist_empty(TmpList* list);

// Hex dump in the exit report's layout (standard output)
void memmgr_hex_dump(const void* data, size_t n);
