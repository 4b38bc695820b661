/*
 * Checks the memory manager through its byte counters, its handles and the text it prints, then
 * the lists and record stores built on top of it. Byte counts are compared with a value taken at
 * the start of the test, so blocks that are already alive do not matter, and a return to that
 * value shows that nothing was left behind. Cases that end the process run in a child, where
 * standard output is sent to standard error if the message was printed there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "runtime/process.h"
#include "runtime/memmgr.h"
#include "runtime/errors.h"
#include "runtime/recstore.h"

namespace {

std::string hex_dump_of(const char* bytes, size_t n) {
    testing::internal::CaptureStdout();
    memmgr_hex_dump(bytes, n);
    return testing::internal::GetCapturedStdout();
}

// A row holds eight bytes in hex. The text column of a short last row still shows the last eight
// bytes of the data: after "49 4A" comes CDEFGHIJ, not just IJ. Bytes such as a tab appear as a
// dot, and empty input leaves only the frame.
TEST(HexDump, Layout) {
    EXPECT_EQ(hex_dump_of("ABCDEFGHIJ", 10),
              "\n---HexDump---\n\t"
              "41 42 43 44 45 46 47 48   ABCDEFGH\n\t"
              "49 4A   CDEFGHIJ\n\t"
              "\n");
    EXPECT_EQ(hex_dump_of("a\tb", 3), "\n---HexDump---\n\t61 09 62   a.b\n\t\n");
    EXPECT_EQ(hex_dump_of("", 0), "\n---HexDump---\n\t\n");
}

TEST(TmpBlocks, CountedAndZeroFilled) {
    int64_t before = memmgr_current_bytes();
    auto* p = static_cast<unsigned char*>(TMP_ALLOC(100));
    EXPECT_EQ(memmgr_current_bytes(), before + 100);
    EXPECT_GE(memmgr_peak_bytes(), before + 100);
    EXPECT_EQ(tmp_size(p), 100u);
    EXPECT_EQ(MemPtrSize(p), 100);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(p[i], 0);
    memset(p, 7, 100);
    // Growing keeps the old 100 bytes and clears the new ones, so byte 99 is still 7 and byte 100
    // is 0. The counter then shows 200 bytes for the block, not 300.
    p = static_cast<unsigned char*>(tmp_realloc(p, 200));
    EXPECT_EQ(p[99], 7);
    EXPECT_EQ(p[100], 0);
    EXPECT_EQ(memmgr_current_bytes(), before + 200);
    TMP_FREE(p);
    EXPECT_EQ(memmgr_current_bytes(), before);
    char* copy = tmp_text_copy("hello");
    EXPECT_STREQ(copy, "hello");
    TMP_FREE(copy);
}

TEST(Handles, LowestFreeHandleIsReused) {
    MemHandle a = MEM_ALLOC(16);
    MemHandle b = MEM_ALLOC(16);
    MemHandle c = MEM_ALLOC(16);
    mem_free(a);
    mem_free(b);
    // Both a and b are free here, and a is the lower. The request for 8 bytes shows that the
    // choice of handle does not depend on the size the handle had before.
    MemHandle d = MEM_ALLOC(8);
    EXPECT_EQ(d, a);
    auto* p = static_cast<char*>(mem_lock(c));
    strcpy(p, "kept");
    mem_unlock(c);
    // The block may move when it grows from 16 to 4000 bytes, so the pointer has to be fetched
    // again with mem_lock. The handle and the contents stay the same.
    mem_realloc(c, 4000);
    p = static_cast<char*>(mem_lock(c));
    EXPECT_STREQ(p, "kept");
    EXPECT_EQ(MemPtrRecoverHandle(p), c);
    MemPtrFree(p);
    mem_free(d);
}

// A lock that is still held costs only a line on standard output; the process goes on.
TEST(Handles, LockedBlockIsFreedWithAWarning) {
    MemHandle h = MEM_ALLOC(4);
    mem_lock(h);
    testing::internal::CaptureStdout();
    MemHandleFree(h);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "VN-MemMgr: mem is locked\n");
}

TEST(Handles, PointerSizeOfAForeignPointer) {
    // The tests pass the middle of this zeroed array, so a look at the bytes just before the
    // pointer stays inside it and finds only zeros.
    alignas(16) static char buffer[128] = {};
    testing::internal::CaptureStdout();
    EXPECT_EQ(MemPtrSize(buffer + 64), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\n\aVN-MemMgr: MemPtrSize(ptr), ptr does not exists\n");
}

// The child writes its standard output to standard error so the death test can match it.
void stdout_to_stderr() {
    // Text still in the stdio buffer has to go out first, or it would follow the descriptor to
    // standard error and spoil the match.
    fflush(stdout);
    dup2(2, 1);
}

TEST(MemMgrDeathTest, HandleTableMessagesEndTheProcess) {
    alignas(16) static char buffer[128] = {};
    EXPECT_EXIT((stdout_to_stderr(), MemHandleNewX(0, "t", 1)), ::testing::ExitedWithCode(1),
                "\n\aVN-MemMgr: MemHandleNewX\\(h\\), size <= 0\n");
    EXPECT_EXIT((stdout_to_stderr(), MemHandleFree(999999)), ::testing::ExitedWithCode(1),
                "MemHandleFree\\(h\\), handle does not exists\n");
    // The handle was valid once, so the second free reports it as empty, unlike 999999 above,
    // which is reported as not existing.
    EXPECT_EXIT(
        {
            stdout_to_stderr();
            MemHandle h = MEM_ALLOC(4);
            MemHandleFree(h);
            MemHandleFree(h);
        },
        ::testing::ExitedWithCode(1), "MemHandleFree\\(h\\), handle is empty\n");
    EXPECT_EXIT((stdout_to_stderr(), MemPtrFree(buffer + 64)), ::testing::ExitedWithCode(1),
                "MemPtrFree\\(ptr\\), ptr does not exists\n");
    EXPECT_EXIT((stdout_to_stderr(), MemPtrRecoverHandle(buffer + 64)), ::testing::ExitedWithCode(1),
                "MemPtrRecoverHandle\\(ptr\\), ptr does not exists\n");
}

// These wrappers report through PANIC on standard error, so the child needs no redirection. Zero
// sizes, a null pointer, handles 0 and -1 and pointers from outside the manager are each fatal.
TEST(MemMgrDeathTest, GuardedWrappersAreFatal) {
    alignas(16) static char buffer[128] = {};
    EXPECT_EXIT(TMP_ALLOC(0), ::testing::ExitedWithCode(1), "PANIC: tmp_alloc: OS refuses my request for 0 bytes");
    // The directory part of the caller's path is dropped from the message.
    EXPECT_EXIT(tmp_free(nullptr, "/src/x/caller.cpp", 42), ::testing::ExitedWithCode(1),
                "PANIC: caller.cpp \\(42\\): tmp_free\\(\\): NULL ptr passed");
    EXPECT_EXIT(TMP_FREE(buffer + 64), ::testing::ExitedWithCode(1), "PANIC: tmp_free: Cannot recover handle");
    EXPECT_EXIT(tmp_realloc(buffer + 64, 8), ::testing::ExitedWithCode(1), "PANIC: tmp_realloc: Cannot recover handle");
    EXPECT_EXIT(MEM_ALLOC(0), ::testing::ExitedWithCode(1), "PANIC: mem_alloc: size=0\n");
    EXPECT_EXIT(mem_lock(0), ::testing::ExitedWithCode(1), "PANIC: mem_lock:MemLckErr");
    EXPECT_EXIT(mem_unlock(-1), ::testing::ExitedWithCode(1), "PANIC: mem_unlock:MemHandleErr");
    EXPECT_EXIT(mem_realloc(0, 8), ::testing::ExitedWithCode(1), "PANIC: mem_realloc: Invalid handle");
    EXPECT_EXIT(mem_realloc(MEM_ALLOC(8), 0), ::testing::ExitedWithCode(1),
                "PANIC: mem_realloc: Cannot resize memory to 0");
    EXPECT_EXIT(mem_free(0), ::testing::ExitedWithCode(1), "PANIC: mem_free:MemHandleErr");
}

// Runs the exit report in a child: frees what the test had before, leaves `leak` behind.
void report_run(uint8_t quiet, bool hide, const char* leak) {
    stdout_to_stderr();
    process_state.quiet_mode = quiet;
    memmgr_start();
    if (hide) memmgr_hide_leaks();
    // The block includes the terminator, so a leak of "ABCDEFGHIJ" is reported as 11 bytes. The
    // file and line given here come back in the report as leaker.cpp:77.
    if (leak) strcpy(static_cast<char*>(tmp_alloc(strlen(leak) + 1, "/a/b/leaker.cpp", 77)), leak);
    exit(0);
}

// Without a leak the peak is printed in whole KB; with one it has decimals and the leaked bytes
// follow. Quiet mode prints nothing in either case.
TEST(MemMgrDeathTest, ExitReportWithoutLeaks) {
    EXPECT_EXIT(report_run(0, false, nullptr), ::testing::ExitedWithCode(0),
                "^\nVN-MemMgr: Maximum use of memory: [0-9]+KB\n$");
    EXPECT_EXIT(report_run(1, false, nullptr), ::testing::ExitedWithCode(0), "^$");
}

TEST(MemMgrDeathTest, ExitReportListsLeaks) {
    EXPECT_EXIT(report_run(0, false, "ABCDEFGHIJ"), ::testing::ExitedWithCode(0),
                "^\nVN-MemMgr: Maximum use of memory: [0-9]+\\.[0-9][0-9][0-9] KB, Memory leak: 11 bytes\n"
                "-{55}\n"
                "leaker\\.cpp:77 --- Handle: [0-9]+, Size: 11, LockCount: 1 \\(VN lines COMP=0 RT=0\\)\n"
                "\n---HexDump---\n\t41 42 43 44 45 46 47 48   ABCDEFGH\n\t49 4A 00   DEFGHIJ\\.\n\t\n$");
    // Hiding the leaks drops the separator, the block line and the dump, but the total stays.
    EXPECT_EXIT(report_run(0, true, "ABC"), ::testing::ExitedWithCode(0),
                "^\nVN-MemMgr: Maximum use of memory: [0-9.]+ KB, Memory leak: 4 bytes\n$");
    EXPECT_EXIT(report_run(1, false, "ABC"), ::testing::ExitedWithCode(0), "^$");
}

// The report has the same short form as with hidden leaks: "left over" counts as 10 bytes with its
// terminator, but its block is not listed. The PANIC text comes first because the report is
// printed during exit.
TEST(MemMgrDeathTest, FatalStopHidesTheLeakLines) {
    EXPECT_EXIT(
        {
            stdout_to_stderr();
            process_state.quiet_mode = 0;
            memmgr_start();
            tmp_text_copy("left over");
            error_fatal("stop");
        },
        ::testing::ExitedWithCode(1), "PANIC: stop\a\n\n\nVN-MemMgr: Maximum use of memory: [0-9.]+ KB, Memory leak: 10 bytes\n$");
}

TEST(TmpList, KeepsCopiesInOrder) {
    int64_t before = memmgr_current_bytes();
    TmpList list;
    tmplist_start(&list);
    char data[] = "one";
    tmplist_add(&list, data, 4);
    // Changing the source after the add shows that the list holds its own copy.
    data[0] = 'X';
    tmplist_add(&list, "two", 4);
    // An item without data is still a node: it is counted and has size 0.
    tmplist_add(&list, nullptr, 0);
    EXPECT_EQ(list.count, 3);
    EXPECT_STREQ(static_cast<char*>(list.head->data), "one");
    EXPECT_STREQ(static_cast<char*>(list.head->next->data), "two");
    EXPECT_EQ(list.tail->size, 0u);
    tmplist_empty(&list);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(memmgr_current_bytes(), before);
}

TEST(RecStore, RecordsAreIndependentCopies) {
    int64_t before = memmgr_current_bytes();
    int s = recstore_create("BCS-LBL.VMT");
    ASSERT_GT(s, 0);
    char a[20], b[20], out[20];
    memset(a, 'a', sizeof a);
    memset(b, 'b', sizeof b);
    recstore_write(s, 0, a, 20);
    recstore_write(s, 100, b, 20);  // beyond the first 32 slots
    // Overwriting the source after the write shows that the store does not refer to the caller's
    // buffer.
    memset(a, 'z', sizeof a);
    recstore_read(s, 0, out, 20);
    EXPECT_EQ(memcmp(out, "aaaaaaaaaaaaaaaaaaaa", 20), 0);
    recstore_read(s, 100, out, 20);
    EXPECT_EQ(memcmp(out, "bbbbbbbbbbbbbbbbbbbb", 20), 0);
    recstore_write(s, 0, "xy", 2);  // a new size replaces the block
    char big[8] = {};
    recstore_read(s, 0, big, 8);  // a smaller record is enlarged
    EXPECT_EQ(memcmp(big, "xy\0\0\0\0\0\0", 8), 0);
    recstore_close(s);
    EXPECT_EQ(memmgr_current_bytes(), before);
}

TEST(RecStore, FifteenStoresAtMost) {
    int stores[15];
    for (int& s : stores) s = recstore_create("AUDIO.VMT");
    for (int i = 0; i < 15; ++i) EXPECT_EQ(stores[i], i + 1);
    EXPECT_EQ(recstore_create("AUDIO.VMT"), 0);
    recstore_close(stores[6]);
    // Store numbers run from 1 to 15, and 0 means that none is free. Closing stores[6] frees
    // number 7, which is handed out again, so the array still names every open store and the last
    // loop closes them all.
    EXPECT_EQ(recstore_create("AUDIO.VMT"), 7);
    for (int s : stores) recstore_close(s);
}

}  // namespace
