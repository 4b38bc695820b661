#include "runtime/memmgr.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/process.h"
#include "runtime/errors.h"

namespace {

constexpr uint32_t BLOCK_MAGIC = 0x564E4D42;
constexpr uint32_t FREED_MAGIC = 0x46524545;
constexpr int32_t TABLE_STEP = 1024;

// Small blocks are kept on free lists by size class instead of going back to the system:
// strings come and go at a high rate. Sanitizer builds hand every block back at once so
// that use after release is still caught.
// GCC announces AddressSanitizer with a macro, clang only through __has_feature.
#if defined(__SANITIZE_ADDRESS__)
#define VN_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VN_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(VN_ADDRESS_SANITIZER)
constexpr bool KEEP_FREED = false;
#else
constexpr bool KEEP_FREED = true;
#endif
constexpr size_t CLASS_STEP = 16;
constexpr size_t CLASS_MAX_ROOM = 4096 + 64;  // header included; argument tables are 4 KB
constexpr int CLASS_COUNT = static_cast<int>(CLASS_MAX_ROOM / CLASS_STEP) + 1;
constexpr size_t CLASS_KEEP_BYTES = 256 * 1024;  // freed bytes kept per class at most
constexpr size_t FREED_KEEP_BYTES = 1024 * 1024;  // freed bytes kept in all classes at most

inline int32_t class_keep(size_t room) { return static_cast<int32_t>(CLASS_KEEP_BYTES / room); }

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
    int64_t room;          // bytes obtained from the system, header included
};
static_assert(sizeof(BlockHeader) == 48);

// Plain data only: no constructor or destructor, so blocks stay usable during static teardown.
struct MemMgrState {
    BlockHeader** table;    // entry h-1 holds the block of handle h, null when empty
    int32_t table_used;     // highest handle issued so far
    int32_t table_room;     // entries the table can hold
    uint64_t* free_bits;    // bit h-1 set: handle h is emptied; the lowest one is reused first
    uint64_t* free_words;   // bit k set: word k of free_bits is not zero
    int32_t free_first;     // no free_words word below this one has a bit set
    int64_t current_bytes;  // bytes allocated now
    int64_t peak_bytes;     // highest value current_bytes has reached
    bool started;           // memmgr_start ran: the exit report is registered
    bool hide_leaks;        // leave the per-block lines out of the exit report
};

MemMgrState mm;

// Freed small blocks, linked through their first payload word; one list per size class.
struct FreeLists {
    void* head[CLASS_COUNT];   // most recently freed block of the class
    int32_t kept[CLASS_COUNT]; // blocks on the list
    size_t kept_bytes;         // room of the blocks on all lists
};
FreeLists freed;

inline size_t room_for(size_t size) {
    size_t room = sizeof(BlockHeader) + size;
    return room <= CLASS_MAX_ROOM ? (room + CLASS_STEP - 1) / CLASS_STEP * CLASS_STEP : room;
}

// A class block has room for its size rounded up to CLASS_STEP, so short texts are cleared
// with two stores instead of a call.
inline void clear_payload(BlockHeader* b, size_t size) {
    if (size <= CLASS_STEP) {
        uint64_t zero[2] = {0, 0};
        memcpy(b + 1, zero, sizeof zero);
    } else {
        memset(b + 1, 0, size);
    }
}

// A kept block of a class room, or null.
BlockHeader* list_take(size_t room) {
    int k = static_cast<int>(room / CLASS_STEP);
    void* p = freed.head[k];
    if (!p) return nullptr;
    auto* b = static_cast<BlockHeader*>(p);
    void* next;
    memcpy(&next, b + 1, sizeof next);
    freed.head[k] = next;
    --freed.kept[k];
    freed.kept_bytes -= room;
    return b;
}

BlockHeader* room_take(size_t room, size_t size) {
    if (room <= CLASS_MAX_ROOM) {
        if (BlockHeader* b = list_take(room)) {
            clear_payload(b, size);
            return b;
        }
        auto* b = static_cast<BlockHeader*>(malloc(room));
        if (b) clear_payload(b, size);
        return b;
    }
    return static_cast<BlockHeader*>(calloc(1, room));
}

void room_give_back(BlockHeader* b) {
    size_t room = static_cast<size_t>(b->room);
    if (KEEP_FREED && room <= CLASS_MAX_ROOM && room % CLASS_STEP == 0) {
        int k = static_cast<int>(room / CLASS_STEP);
        if (freed.kept[k] < class_keep(room) && freed.kept_bytes + room <= FREED_KEEP_BYTES) {
            void* next = freed.head[k];
            memcpy(b + 1, &next, sizeof next);
            freed.head[k] = b;
            ++freed.kept[k];
            freed.kept_bytes += room;
            return;
        }
    }
    free(b);
}

void free_lists_empty() {
    for (int k = 0; k < CLASS_COUNT; ++k) {
        while (void* p = freed.head[k]) {
            void* next;
            memcpy(&next, static_cast<BlockHeader*>(p) + 1, sizeof next);
            free(p);
            freed.head[k] = next;
        }
        freed.kept[k] = 0;
    }
    freed.kept_bytes = 0;
}

// Lengths of texts noted by the code that built them, found by block address. A resize or a
// release forgets the block's entry, so a noted length is never that of an older text.
constexpr int NOTE_SLOTS = 16;
struct TextNotes {
    const void* block[NOTE_SLOTS];
    size_t length[NOTE_SLOTS];
};
TextNotes notes;

inline int note_slot(const void* p) { return static_cast<int>((reinterpret_cast<uintptr_t>(p) >> 4) % NOTE_SLOTS); }

inline void note_forget(const void* p) {
    int k = note_slot(p);
    if (notes.block[k] == p) notes.block[k] = nullptr;
}

int32_t words_for(int32_t bits) { return (bits + 63) / 64; }

// The table grows by half of itself, so that a program holding millions of blocks moves it
// only a few dozen times.
bool table_grow() {
    if (mm.table_room > INT32_MAX / 2) return false;
    int32_t room = mm.table_room + (mm.table_room / 2 > TABLE_STEP ? mm.table_room / 2 : TABLE_STEP);
    auto* table = static_cast<BlockHeader**>(realloc(mm.table, sizeof(BlockHeader*) * room));
    if (!table) return false;
    mm.table = table;
    int32_t old_bits = words_for(mm.table_room), bits = words_for(room);
    auto* free_bits = static_cast<uint64_t*>(realloc(mm.free_bits, sizeof(uint64_t) * bits));
    if (!free_bits) return false;
    memset(free_bits + old_bits, 0, sizeof(uint64_t) * (bits - old_bits));
    mm.free_bits = free_bits;
    int32_t old_words = words_for(old_bits), words = words_for(bits);
    auto* free_words = static_cast<uint64_t*>(realloc(mm.free_words, sizeof(uint64_t) * words));
    if (!free_words) return false;
    memset(free_words + old_words, 0, sizeof(uint64_t) * (words - old_words));
    mm.free_words = free_words;
    mm.table_room = room;
    return true;
}

int32_t handle_take() {
    int32_t words = words_for(words_for(mm.table_used));
    for (int32_t k = mm.free_first; k < words; ++k) {
        uint64_t w = mm.free_words[k];
        if (!w) continue;
        mm.free_first = k;
        int32_t word = k * 64 + __builtin_ctzll(w);
        uint64_t& bits = mm.free_bits[word];
        int32_t bit = __builtin_ctzll(bits);
        bits &= bits - 1;
        if (!bits) mm.free_words[k] &= ~(uint64_t{1} << (word % 64));
        return word * 64 + bit + 1;
    }
    mm.free_first = words;
    if (mm.table_used == mm.table_room && !table_grow()) return 0;
    return ++mm.table_used;
}

void handle_give_back(int32_t h) {
    mm.table[h - 1] = nullptr;
    int32_t word = (h - 1) / 64;
    mm.free_bits[word] |= uint64_t{1} << ((h - 1) % 64);
    mm.free_words[word / 64] |= uint64_t{1} << (word % 64);
    if (word / 64 < mm.free_first) mm.free_first = word / 64;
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
    if (size > SIZE_MAX - sizeof(BlockHeader) - CLASS_STEP) return nullptr;
    size_t room = room_for(size);
    BlockHeader* b = room_take(room, size);
    if (!b) return nullptr;
    int32_t h = handle_take();
    if (h == 0) {
        free(b);
        return nullptr;
    }
    *b = BlockHeader{BLOCK_MAGIC, h,        size, file, line, locks, error_compile_line(),
                     run_line,    static_cast<int64_t>(room)};
    mm.table[h - 1] = b;
    count_bytes(static_cast<int64_t>(size));
    return b;
}

void block_release(BlockHeader* b) {
    note_forget(b + 1);
    handle_give_back(b->handle);
    count_bytes(-static_cast<int64_t>(b->size));
    b->magic = FREED_MAGIC;
    room_give_back(b);
}

// realloc keeps the handle; the new tail is cleared like a new block.
BlockHeader* block_resize(BlockHeader* b, size_t size) {
    if (size > SIZE_MAX - sizeof(BlockHeader) - CLASS_STEP) return nullptr;
    note_forget(b + 1);
    size_t old = b->size;
    size_t room = room_for(size);
    BlockHeader* nb = b;
    if (room > static_cast<size_t>(b->room) || !KEEP_FREED) {
        // A block that outgrows its room gets half as much again, so that a text built
        // a piece at a time moves only now and then.
        if (KEEP_FREED) {
            size_t grown = static_cast<size_t>(b->room) + static_cast<size_t>(b->room) / 2;
            grown = (grown + CLASS_STEP - 1) / CLASS_STEP * CLASS_STEP;
            if (grown > room && grown < SIZE_MAX / 2) room = grown;
        }
        // A kept block of the new class takes the text, and the old one goes on its list:
        // texts that grow and are dropped over and over then reuse the same few blocks.
        nb = room <= CLASS_MAX_ROOM ? list_take(room) : nullptr;
        if (nb) {
            memcpy(nb, b, sizeof(BlockHeader) + old);
            b->magic = FREED_MAGIC;
            room_give_back(b);
        } else {
            nb = static_cast<BlockHeader*>(realloc(b, room));
            if (!nb) return nullptr;
        }
        nb->room = static_cast<int64_t>(room);
    }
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
    bool quiet = process_state.quiet_mode != 0;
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
    free(mm.free_bits);
    free(mm.free_words);
    free_lists_empty();
    mm = MemMgrState{};
    mm.started = true;
}

}  // namespace

bool memmgr_recycles_blocks() { return KEEP_FREED; }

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

void memmgr_list_live(FILE* out) {
    for (int32_t h = 1; h <= mm.table_used; ++h)
        if (const BlockHeader* b = mm.table[h - 1])
            fprintf(out, "%.260s:%d --- Handle: %d, Size: %zu (VN lines COMP=%d RT=%d)\n", module_name(b->file),
                    b->line, h, b->size, b->compile_line, b->run_line);
}
int64_t memmgr_peak_bytes() { return mm.peak_bytes; }
int64_t memmgr_current_bytes() { return mm.current_bytes; }
int32_t memmgr_handles_issued() { return mm.table_used; }

void memmgr_count_transient(size_t bytes) {
    int64_t top = mm.current_bytes + static_cast<int64_t>(bytes);
    if (top > mm.peak_bytes) mm.peak_bytes = top;
}

void memmgr_count_held(int64_t bytes) { count_bytes(bytes); }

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

void tmp_note_text_length(const void* p, size_t length) {
    int k = note_slot(p);
    notes.block[k] = p;
    notes.length[k] = length;
}

size_t tmp_noted_text_length(const void* p) {
    int k = note_slot(p);
    return notes.block[k] == p ? notes.length[k] : SIZE_MAX;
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
