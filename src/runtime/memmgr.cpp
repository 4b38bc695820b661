#include "runtime/memmgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "front/front.h"
#include "runtime/errors.h"

namespace {

constexpr uint32_t BLOCK_MAGIC = 0x564E4D42;
constexpr uint32_t FREED_MAGIC = 0x46524545;
constexpr int32_t TABLE_STEP = 1024;

// Placed right before every block so freeing and size queries never search.
struct BlockHeader {
    uint32_t magic;        // BLOCK_MAGIC while the block is live
    int32_t handle;        // entry number in the handle table, from 1
    size_t size;           // bytes the caller asked for
    const char* file;      // module that allocated the block
    int32_t line;          // check number within that module
    int32_t lock_count;    // locks minus unlocks
    int32_t compile_line;  // compiler line at allocation time
    int32_t run_line;      // executor line at allocation time
    int64_t pad_;          // keeps the header 48 bytes so blocks keep malloc's alignment
};
static_assert(sizeof(BlockHeader) == 48);

// Plain data only: no constructor or destructor, so blocks stay usable during static teardown.
struct MemMgrState {
    BlockHeader** table;    // entry h-1 holds the block of handle h, null when empty
    int32_t table_used;     // highest handle issued so far
    int32_t table_room;     // entries the table can hold
    int32_t* free_heap;     // min-heap of emptied handles: the lowest one is reused first
    int32_t free_count;     // handles in free_heap; its room equals table_room
    int64_t current_bytes;  // bytes allocated now
    int64_t peak_bytes;     // highest value current_bytes has reached
    bool started;           // memmgr_start ran: the exit report is registered
    bool hide_leaks;        // leave the per-block lines out of the exit report
};

MemMgrState mm;

bool table_grow() {
    int32_t room = mm.table_room + TABLE_STEP;
    auto* table = static_cast<BlockHeader**>(realloc(mm.table, sizeof(BlockHeader*) * room));
    if (!table) return false;
    mm.table = table;
    auto* heap = static_cast<int32_t*>(realloc(mm.free_heap, sizeof(int32_t) * room));
    if (!heap) return false;
    mm.free_heap = heap;
    mm.table_room = room;
    return true;
}

int32_t handle_take() {
    if (mm.free_count > 0) {
        std::pop_heap(mm.free_heap, mm.free_heap + mm.free_count, std::greater<int32_t>());
        return mm.free_heap[--mm.free_count];
    }
    if (mm.table_used == mm.table_room && !table_grow()) return 0;
    return ++mm.table_used;
}

void handle_give_back(int32_t h) {
    mm.table[h - 1] = nullptr;
    mm.free_heap[mm.free_count++] = h;
    std::push_heap(mm.free_heap, mm.free_heap + mm.free_count, std::greater<int32_t>());
}

inline void* payload_of(BlockHeader* b) { return b + 1; }

BlockHeader* header_of(const void* p) {
    if (!p || reinterpret_cast<uintptr_t>(p) % alignof(BlockHeader) != 0) return nullptr;
    auto* b = const_cast<BlockHeader*>(static_cast<const BlockHeader*>(p) - 1);
    if (b->magic != BLOCK_MAGIC) return nullptr;
    if (b->handle < 1 || b->handle > mm.table_used || mm.table[b->handle - 1] != b) return nullptr;
    return b;
}

BlockHeader* entry_of(MemHandle h) {
    if (h < 1 || h > mm.table_used) return nullptr;
    return mm.table[h - 1];
}

void count_bytes(int64_t delta) {
    mm.current_bytes += delta;
    if (mm.current_bytes > mm.peak_bytes) mm.peak_bytes = mm.current_bytes;
}

BlockHeader* block_new(size_t size, const char* file, int line, int32_t locks) {
    if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    auto* b = static_cast<BlockHeader*>(calloc(1, sizeof(BlockHeader) + size));
    if (!b) return nullptr;
    int32_t h = handle_take();
    if (h == 0) {
        free(b);
        return nullptr;
    }
    *b = BlockHeader{BLOCK_MAGIC, h, size, file, line, locks, error_compile_line(), run_line, 0};
    mm.table[h - 1] = b;
    count_bytes(static_cast<int64_t>(size));
    return b;
}

void block_release(BlockHeader* b) {
    handle_give_back(b->handle);
    count_bytes(-static_cast<int64_t>(b->size));
    b->magic = FREED_MAGIC;
    free(b);
}

// realloc keeps the handle; the new tail is cleared like a new block.
BlockHeader* block_resize(BlockHeader* b, size_t size) {
    if (size > SIZE_MAX - sizeof(BlockHeader)) return nullptr;
    size_t old = b->size;
    auto* nb = static_cast<BlockHeader*>(realloc(b, sizeof(BlockHeader) + size));
    if (!nb) return nullptr;
    if (size > old) memset(reinterpret_cast<char*>(nb + 1) + old, 0, size - old);
    nb->size = size;
    mm.table[nb->handle - 1] = nb;
    count_bytes(static_cast<int64_t>(size) - static_cast<int64_t>(old));
    return nb;
}

[[noreturn]] void manager_stop(const char* message) {
    fputs(message, stdout);
    exit(1);
}

const char* module_name(const char* file) {
    if (!file) return "?";
    const char* slash = strrchr(file, '/');
    return slash ? slash + 1 : file;
}

void memmgr_report() {
    bool quiet = quiet_mode != 0;
    bool listing = !quiet && !mm.hide_leaks && !fatal_stop_flag;
    if (!quiet) {
        fputs("\n", stdout);
        if (mm.current_bytes > 0)
            printf("VN-MemMgr: Maximum use of memory: %.3f KB, Memory leak: %d bytes\n",
                   static_cast<double>(mm.peak_bytes) / 1024.0, static_cast<int>(mm.current_bytes));
        else
            printf("VN-MemMgr: Maximum use of memory: %dKB\n", static_cast<int>((mm.peak_bytes + 512) / 1024));
    }
    if (mm.current_bytes > 0) {
        if (listing) fputs("-------------------------------------------------------\n", stdout);
        for (int32_t h = 1; h <= mm.table_used; ++h) {
            BlockHeader* b = mm.table[h - 1];
            if (!b) continue;
            if (listing) {
                printf("%.260s:%d --- Handle: %d, Size: %d, LockCount: %d (VN lines COMP=%d RT=%d)\n",
                       module_name(b->file), b->line, h, static_cast<int>(b->size), b->lock_count,
                       b->compile_line, b->run_line);
                memmgr_hex_dump(payload_of(b), b->size);
            }
            block_release(b);
        }
    }
    fflush(stdout);
    free(mm.table);
    free(mm.free_heap);
    mm = MemMgrState{};
    mm.started = true;
}

}  // namespace

void memmgr_start() {
    if (!mm.started) {
        mm.started = true;
        atexit(memmgr_report);
    }
    while (mm.table_room < TABLE_STEP)
        if (!table_grow()) error_fatal("OUT OF MEMORY");
    mm.peak_bytes = mm.current_bytes;
    mm.hide_leaks = false;
}

void memmgr_hide_leaks() { mm.hide_leaks = true; }
int64_t memmgr_peak_bytes() { return mm.peak_bytes; }
int64_t memmgr_current_bytes() { return mm.current_bytes; }
int32_t memmgr_handles_issued() { return mm.table_used; }

MemHandle MemHandleNewX(int32_t size, const char* file, int line) {
    if (size <= 0) manager_stop("\n\aVN-MemMgr: MemHandleNewX(h), size <= 0\n");
    BlockHeader* b = block_new(static_cast<size_t>(size), file, line, 0);
    return b ? b->handle : 0;
}

void MemHandleFree(MemHandle h) {
    if (h < 1 || h > mm.table_used) manager_stop("\n\aVN-MemMgr: MemHandleFree(h), handle does not exists\n");
    BlockHeader* b = mm.table[h - 1];
    if (!b) manager_stop("\n\aVN-MemMgr: MemHandleFree(h), handle is empty\n");
    if (b->lock_count > 0) fputs("VN-MemMgr: mem is locked\n", stdout);
    block_release(b);
}

MemHandle MemPtrRecoverHandle(void* p) {
    BlockHeader* b = header_of(p);
    if (!b) manager_stop("\n\aVN-MemMgr: MemPtrRecoverHandle(ptr), ptr does not exists\n");
    return b->handle;
}

void MemPtrFree(void* p) {
    BlockHeader* b = header_of(p);
    if (!b) manager_stop("\n\aVN-MemMgr: MemPtrFree(ptr), ptr does not exists\n");
    if (b->lock_count > 0) --b->lock_count;
    MemHandleFree(b->handle);
}

int32_t MemPtrSize(void* p) {
    BlockHeader* b = header_of(p);
    if (!b) {
        fputs("\n\aVN-MemMgr: MemPtrSize(ptr), ptr does not exists\n", stdout);
        return 0;
    }
    return static_cast<int32_t>(b->size);
}

MemHandle mem_alloc(int32_t size, const char* file, int line) {
    if (size == 0) error_fatal("mem_alloc: size=%ld\n", static_cast<long>(size));
    MemHandle h = MemHandleNewX(size, file, line);
    if (h == 0) error_fatal("OUT OF MEMORY");
    return h;
}

void* mem_lock(MemHandle h) {
    BlockHeader* b = entry_of(h);
    if (!b) error_fatal("mem_lock:MemLckErr");
    ++b->lock_count;
    return payload_of(b);
}

void mem_unlock(MemHandle h) {
    BlockHeader* b = entry_of(h);
    if (!b) error_fatal("mem_unlock:MemHandleErr");
    if (b->lock_count > 0) --b->lock_count;
}

MemHandle mem_realloc(MemHandle h, int32_t size) {
    BlockHeader* b = entry_of(h);
    if (!b) error_fatal("mem_realloc: Invalid handle");
    if (size <= 0 || !block_resize(b, static_cast<size_t>(size)))
        error_fatal("mem_realloc: Cannot resize memory to %ld", static_cast<long>(size));
    return h;
}

void mem_free(MemHandle h) {
    if (!entry_of(h)) error_fatal("mem_free:MemHandleErr");
    MemHandleFree(h);
}

void* tmp_try_alloc(size_t size, const char* file, int line) {
    if (size == 0) return nullptr;
    BlockHeader* b = block_new(size, file, line, 1);
    return b ? payload_of(b) : nullptr;
}

void* tmp_alloc(size_t size, const char* file, int line) {
    void* p = tmp_try_alloc(size, file, line);
    if (!p) error_fatal("tmp_alloc: OS refuses my request for %ld bytes", static_cast<long>(size));
    return p;
}

void tmp_free(void* p, const char* file, int line) {
    if (!p) error_fatal("%s (%d): tmp_free(): NULL ptr passed", module_name(file), line);
    BlockHeader* b = header_of(p);
    if (!b) error_fatal("tmp_free: Cannot recover handle");
    block_release(b);
}

void* tmp_realloc(void* p, size_t size) {
    if (!p) return tmp_alloc(size, __FILE__, __LINE__);
    BlockHeader* b = header_of(p);
    if (!b) error_fatal("tmp_realloc: Cannot recover handle");
    BlockHeader* nb = size ? block_resize(b, size) : nullptr;
    if (!nb) error_fatal("tmp_realloc: Cannot resize memory to %ld", static_cast<long>(size));
    return payload_of(nb);
}

char* tmp_text_copy(const char* text) {
    if (!text) text = "";
    size_t n = strlen(text) + 1;
    auto* copy = static_cast<char*>(TMP_ALLOC(n));
    memcpy(copy, text, n);
    return copy;
}

size_t tmp_size(const void* p) {
    BlockHeader* b = header_of(p);
    return b ? b->size : 0;
}

void memmgr_hex_dump(const void* data, size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    fputs("\n---HexDump---\n\t", stdout);
    for (size_t i = 0; i < n; ++i) {
        printf("%02X ", bytes[i]);
        if ((i + 1) % 8 != 0 && i + 1 != n) continue;
        fputs("  ", stdout);
        for (size_t j = i >= 7 ? i - 7 : 0; j <= i; ++j) putchar(bytes[j] >= 32 ? bytes[j] : '.');
        fputs("\n\t", stdout);
    }
    fputs("\n", stdout);
}
