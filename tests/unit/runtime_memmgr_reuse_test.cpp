#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/memmgr.h"
#include "runtime/variant.h"

namespace {

// Freed blocks are kept for reuse: a reused block must come back cleared, counted by the
// size asked for, and with the lowest free handle, whatever its size class.
TEST(BlockReuse, ReusedBlocksAreClearedAndCountedBySize) {
    int64_t before = memmgr_current_bytes();
    auto* p = static_cast<unsigned char*>(TMP_ALLOC(40));
    memset(p, 0xAB, 40);
    TMP_FREE(p);
    for (size_t size : {33u, 40u, 1u, 16u, 17u, 4096u}) {
        auto* q = static_cast<unsigned char*>(TMP_ALLOC(size));
        EXPECT_EQ(memmgr_current_bytes(), before + static_cast<int64_t>(size));
        EXPECT_EQ(tmp_size(q), size);
        for (size_t i = 0; i < size; ++i) ASSERT_EQ(q[i], 0) << "size " << size << " byte " << i;
        memset(q, 0xCD, size);
        TMP_FREE(q);
    }
    EXPECT_EQ(memmgr_current_bytes(), before);
}

TEST(BlockReuse, LowestHandleAcrossManyFreedHandles) {
    std::vector<MemHandle> handles;
    for (int i = 0; i < 5000; ++i) handles.push_back(MEM_ALLOC(8));
    // Free a spread of handles in descending order, over several words of the free set.
    std::vector<MemHandle> freed = {handles[4999], handles[4100], handles[4095], handles[700],
                                    handles[64], handles[63], handles[1]};
    for (MemHandle h : freed) mem_free(h);
    std::vector<MemHandle> ascending(freed.rbegin(), freed.rend());
    for (MemHandle want : ascending) {
        MemHandle got = MEM_ALLOC(24);
        EXPECT_EQ(got, want);
        for (MemHandle& h : handles)
            if (h == want) h = got;
    }
    MemHandle next = MEM_ALLOC(8);
    EXPECT_GT(next, handles.back());
    mem_free(next);
    for (MemHandle h : handles) mem_free(h);
}

TEST(BlockReuse, ResizeInPlaceKeepsTextAndClearsTail) {
    int64_t before = memmgr_current_bytes();
    auto* p = static_cast<char*>(TMP_ALLOC(3));
    memcpy(p, "ab", 3);
    MemHandle h = MemPtrRecoverHandle(p);
    p = static_cast<char*>(tmp_realloc(p, 10));
    EXPECT_STREQ(p, "ab");
    for (int i = 3; i < 10; ++i) ASSERT_EQ(p[i], 0);
    memset(p + 3, 'x', 7);
    p = static_cast<char*>(tmp_realloc(p, 4));
    p = static_cast<char*>(tmp_realloc(p, 12));
    for (int i = 4; i < 12; ++i) ASSERT_EQ(p[i], 0) << i;
    p = static_cast<char*>(tmp_realloc(p, 3000));
    EXPECT_STREQ(p, "ab");
    EXPECT_EQ(MemPtrRecoverHandle(p), h);
    EXPECT_EQ(memmgr_current_bytes(), before + 3000);
    TMP_FREE(p);
    EXPECT_EQ(memmgr_current_bytes(), before);
}

// A text that outgrows its block moves into a kept block of the larger class (and leaves its
// old block on a list): texts built and dropped over and over reuse a few blocks.
TEST(BlockReuse, GrowingTextMovesIntoAKeptBlock) {
    int64_t before = memmgr_current_bytes();
    void* big = TMP_ALLOC(200);
    TMP_FREE(big);
    // Whether the lists had room for it, after what earlier tests left there.
    void* again = TMP_ALLOC(200);
    const bool kept = again == big;
    TMP_FREE(again);
    auto* p = static_cast<char*>(TMP_ALLOC(10));
    memcpy(p, "hello", 6);
    MemHandle h = MemPtrRecoverHandle(p);
    p = static_cast<char*>(tmp_realloc(p, 200));
    if (kept) {
        EXPECT_EQ(p, big);
    }
    EXPECT_STREQ(p, "hello");
    for (int i = 6; i < 200; ++i) ASSERT_EQ(p[i], 0) << i;
    EXPECT_EQ(MemPtrRecoverHandle(p), h);
    EXPECT_EQ(tmp_size(p), 200u);
    EXPECT_EQ(memmgr_current_bytes(), before + 200);
    TMP_FREE(p);
    EXPECT_EQ(memmgr_current_bytes(), before);
}

TEST(BlockReuse, TransientRaisesOnlyThePeak) {
    int64_t now = memmgr_current_bytes(), peak = memmgr_peak_bytes();
    memmgr_count_transient(static_cast<size_t>(peak - now) + 100);
    EXPECT_EQ(memmgr_peak_bytes(), peak + 100);
    memmgr_count_transient(1);
    EXPECT_EQ(memmgr_peak_bytes(), peak + 100);
    EXPECT_EQ(memmgr_current_bytes(), now);
}

// A text put into a variable that already owns one reuses its block; bytes taken from the
// variable's own text must still come out right.
TEST(TextReuse, PutBytesFromOwnTextAndFromElsewhere) {
    Variant v;
    value_reset(&v);
    value_put_text(&v, "hello world");
    value_put_bytes(&v, v.s + 6, 5);
    EXPECT_STREQ(v.s, "world");
    EXPECT_EQ(v.size, 6);
    value_put_bytes(&v, v.s, 3);
    EXPECT_STREQ(v.s, "wor");
    std::string longer(300, 'z');
    value_put_text(&v, longer.c_str());
    EXPECT_EQ(std::string(v.s), longer);
    EXPECT_EQ(tmp_size(v.s), 301u);
    value_empty_text(&v);
    EXPECT_STREQ(v.s, "");
    EXPECT_EQ(tmp_size(v.s), 1u);
    value_release(&v);
}

}  // namespace
