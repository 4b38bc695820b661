#include "runtime/recstore.h"

#include <cstring>

#include "runtime/memmgr.h"

namespace {

constexpr int STORE_COUNT = 15;
constexpr int32_t INDEX_STEP = 32;

struct RecordSlot {
    void* block;   // from tmp_alloc, null for an empty slot
    int32_t size;  // bytes in block
};

struct RecordStore {
    bool in_use;        // the store number is taken
    RecordSlot* index;  // record slots, from tmp_alloc
    int32_t slots;      // slots in index
};

struct RecStoreState {
    RecordStore stores[STORE_COUNT];  // store n is stores[n - 1]
};

RecStoreState rs;

RecordStore* store_of(int store) {
    if (store < 1 || store > STORE_COUNT || !rs.stores[store - 1].in_use) return nullptr;
    return &rs.stores[store - 1];
}

void index_fit(RecordStore* s, int32_t n) {
    if (n < s->slots) return;
    int32_t slots = s->slots;
    while (slots <= n) slots += INDEX_STEP;
    s->index = static_cast<RecordSlot*>(tmp_realloc(s->index, sizeof(RecordSlot) * slots));
    s->slots = slots;
}

// Gives the slot a block of exactly size bytes; the old contents are kept up to the smaller size.
RecordSlot* slot_sized(RecordStore* s, int32_t n, int32_t size) {
    index_fit(s, n);
    RecordSlot* slot = &s->index[n];
    if (!slot->block)
        slot->block = TMP_ALLOC(size);
    else if (slot->size != size)
        slot->block = tmp_realloc(slot->block, size);
    slot->size = size;
    return slot;
}

}  // namespace

int recstore_create(const char*) {
    for (int i = 0; i < STORE_COUNT; ++i) {
        RecordStore& s = rs.stores[i];
        if (s.in_use) continue;
        s.in_use = true;
        s.index = static_cast<RecordSlot*>(TMP_ALLOC(sizeof(RecordSlot) * INDEX_STEP));
        s.slots = INDEX_STEP;
        return i + 1;
    }
    return 0;
}

void recstore_reserve(int, int32_t, int32_t) {}

void recstore_write(int store, int32_t n, const void* data, int32_t size) {
    RecordStore* s = store_of(store);
    if (!s || n < 0 || size <= 0) return;
    memcpy(slot_sized(s, n, size)->block, data, size);
}

void recstore_read(int store, int32_t n, void* buffer, int32_t size) {
    RecordStore* s = store_of(store);
    if (!s || n < 0 || size <= 0) return;
    index_fit(s, n);
    RecordSlot* slot = &s->index[n];
    if (!slot->block || slot->size < size) slot = slot_sized(s, n, size);
    memcpy(buffer, slot->block, size);
}

void recstore_close(int store) {
    RecordStore* s = store_of(store);
    if (!s) return;
    for (int32_t i = 0; i < s->slots; ++i)
        if (s->index[i].block) TMP_FREE(s->index[i].block);
    TMP_FREE(s->index);
    *s = RecordStore{};
}
