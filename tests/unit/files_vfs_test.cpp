// The file table and its driver seams: driver choice by name, installed drivers and name-level
// file systems, operations a driver lacks, numbers left free by failed opens, broken pipes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/vfs.h"
#include "runtime_capture.h"

namespace {
// A stream driver that keeps what is written and has no position.
std::string fake_written;
// Switches that make the next opens or writes of the fake driver fail; SetUp turns both off.
bool fake_open_fails = false;
bool fake_write_fails = false;

int fake_open(FileHandle* fh) {
    if (fake_open_fails) {
        fh->handle = 0;  // a driver that leaves 0 behind, as a socket driver may
        return 0;
    }
    // Every open gets the same made-up handle. The fake functions never pass it to the system, so
    // it need not be a real descriptor.
    fh->handle = 100;
    return 1;
}
int fake_close(FileHandle* fh) {
    fh->handle = -1;
    return 1;
}
int fake_write(FileHandle*, const void* bytes, int64_t count) {
    // The driver raises the error itself and returns 0, so a test can check that its own message
    // survives the layers above.
    if (fake_write_fails) {
        error_runtime("FAKE: WRITE FAILED");
        return 0;
    }
    fake_written.append(static_cast<const char*>(bytes), static_cast<size_t>(count));
    return 1;
}
// Only open, close and write are filled in. The null entries stand for operations the driver
// lacks, which the file table must refuse without calling them.
const VfsDriver FAKE = {fake_open, fake_close, fake_write, nullptr, nullptr, nullptr, nullptr, nullptr};

std::vector<std::string> asked;  // names the fake memo file system was asked about
// Says yes to any name and records it, so a test can see exactly what text arrives once the prefix
// has been handled.
int memo_exist(const char* name) {
    asked.push_back(name);
    return 1;
}
// Fails without raising an error, so the message seen after a refused removal comes from the file
// table.
int memo_remove(const char*) { return 0; }
// Gives the pattern back inside the one name it adds, which shows what the table passed on.
void memo_list(const char* pattern, std::vector<std::string>* names) { names->push_back(std::string("listed ") + pattern); }
const VfsNameOps MEMO_OPS = {nullptr, nullptr, memo_exist, memo_remove, memo_list, nullptr, nullptr};

// Drivers, name operations and the fake's variables are global, so each test starts by resetting
// the fake and ends by uninstalling what it may have installed. The plain files it makes go to a
// directory of its own.
class VfsTest : public RuntimeCapture {
protected:
    std::filesystem::path start, dir;
    void SetUp() override {
        RuntimeCapture::SetUp();
        start = std::filesystem::current_path();
        char pattern[] = "/tmp/vn-vfs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        std::filesystem::current_path(dir);
        fake_written.clear();
        fake_open_fails = fake_write_fails = false;
        asked.clear();
        vfs_init();
    }
    void TearDown() override {
        // Open files are closed while their drivers are still installed; only then are the drivers
        // taken out.
        vfs_close_all();
        vfs_set_driver(VFS_SOCKET, nullptr);
        vfs_set_driver(VFS_MEMO, nullptr);
        vfs_set_name_ops(VFS_MEMO, nullptr);
        std::filesystem::current_path(start);
        std::filesystem::remove_all(dir);
        RuntimeCapture::TearDown();
    }
};

// Four characters before the colon are read as a device name in either case, and an unknown one
// such as "ABCD:" or "2024:" gives -1. A single letter before the colon, or a path as in
// "./2024:a", leaves the name to the plain driver.
TEST_F(VfsTest, NamesSelectDrivers) {
    struct Case {
        const char* name;
        int driver;
    } cases[] = {
        {"com1:", VFS_SERIAL}, {"IRD2:4800", VFS_INFRARED}, {"SoCl:host:80", VFS_SOCKET}, {"memo:x", VFS_MEMO},
        {"PDOC:x", VFS_PDOC},  {"x:file", VFS_PLAIN},      {"abcd", VFS_PLAIN},          {"./2024:a", VFS_PLAIN},
        {"ABCD:x", -1},        {"2024:a", -1},             {"back\\slash:", VFS_PLAIN},
    };
    for (const Case& c : cases) EXPECT_EQ(vfs_driver_for_name(c.name), c.driver) << c.name;
}

// The stored port is one less than the digit in the name, so "COM2:" gives 1, but "COM0:" gives 10
// and not -1. The speed is the number after the colon, or 9600 when there is none.
TEST_F(VfsTest, SerialNamesGivePortAndBaud) {
    struct Case {
        const char* name;
        int32_t port;
        uint32_t baud;
    } cases[] = {{"COM2:", 1, 9600}, {"com1:19200", 0, 19200}, {"COM0:", 10, 9600}, {"IRD3:300", 2, 300}};
    for (const Case& c : cases) {
        // Without a serial driver the open is refused, after the settings were taken.
        EXPECT_EQ(vfs_open(1, c.name, 0), 0);
        EXPECT_EQ(last_message(), "Unsupported");
        run_state = 0;
        // The entry can still be read after the failed open, although its number counts as free.
        EXPECT_EQ(vfs_get(1)->port, c.port) << c.name;
        EXPECT_EQ(vfs_get(1)->param, c.baud) << c.name;
        EXPECT_FALSE(vfs_isopen(1));
    }
}

// Only the four letters of the device change case; "Host" keeps its spelling.
TEST_F(VfsTest, DevicePrefixIsStoredUpperCased) {
    vfs_set_driver(VFS_SOCKET, &FAKE);
    ASSERT_EQ(vfs_open(2, "socl:Host:80", 0), 1);
    EXPECT_EQ(vfs_get(2)->name, "SOCL:Host:80");
}

TEST_F(VfsTest, InstalledDriverServesItsNumbers) {
    vfs_set_driver(VFS_SOCKET, &FAKE);
    ASSERT_EQ(vfs_open(1, "SOCL:h:1", VFS_OUTPUT), 1);
    ASSERT_EQ(vfs_open(3, "socl:h:2", 0), 1);
    // Numbers 1 and 3 are in use, so the lowest free one is 2.
    EXPECT_EQ(vfs_freefile(), 2);
    EXPECT_EQ(vfs_write(1, "abc", 3), 1);
    EXPECT_EQ(fake_written, "abc");
    EXPECT_EQ(run_state, 0);
    // Operations the driver lacks are refused, never called.
    EXPECT_EQ(vfs_seek(1, 0), -1);
    EXPECT_EQ(last_message(), "Unsupported");
    run_state = 0;
    EXPECT_EQ(vfs_tell(3), 0);
    EXPECT_EQ(last_message(), "Unsupported");
    run_state = 0;
    EXPECT_EQ(vfs_close(1), 1);
    EXPECT_FALSE(vfs_isopen(1));
    // Both files share the fake's handle 100, so this shows that closing goes by file number and
    // not by handle.
    EXPECT_TRUE(vfs_isopen(3));
}

TEST_F(VfsTest, FailedOpenLeavesTheNumberFree) {
    vfs_set_driver(VFS_SOCKET, &FAKE);
    fake_open_fails = true;
    EXPECT_EQ(vfs_open(5, "SOCL:h:1", 0), 0);
    EXPECT_FALSE(vfs_isopen(5));
    // The fake left 0 in the handle, which is a valid descriptor on this platform. The table must
    // put -1 there, or number 5 would look open.
    EXPECT_EQ(vfs_get(5)->handle, -1);
    EXPECT_EQ(vfs_freefile(), 1);
    EXPECT_EQ(vfs_write(5, "x", 1), 0);
    EXPECT_EQ(last_message(), "VFS: Bad file number (Use OPEN)");
    // The write was refused by the table before it reached the driver.
    EXPECT_TRUE(fake_written.empty());
}

TEST_F(VfsTest, PrefixedNamesGoToTheirFileSystem) {
    vfs_set_name_ops(VFS_MEMO, &MEMO_OPS);
    EXPECT_EQ(vfs_exist("MeMo:todo"), 1);
    EXPECT_EQ(asked, std::vector<std::string>{"todo"});
    EXPECT_EQ(vfs_list("memo:*"), std::vector<std::string>{"listed *"});
    EXPECT_EQ(vfs_exist("pdoc:x"), 0);  // no document file system installed
    EXPECT_EQ(vfs_remove("memo:todo"), 0);
    EXPECT_EQ(last_message(), "FS: CANNOT KILL FILE");
}

// A rename from one driver to another is a copy followed by removing the source. The source may go
// only after the whole copy succeeded, or a failed write would lose the data.
TEST_F(VfsTest, RenameKeepsTheSourceWhenTheCopyFails) {
    ASSERT_EQ(vfs_open(1, "a.txt", VFS_OUTPUT), 1);
    ASSERT_EQ(vfs_write(1, "keep", 4), 1);
    // The close frees number 1, which the copy is then expected to take and give back.
    vfs_close(1);
    vfs_set_driver(VFS_MEMO, &FAKE);
    fake_write_fails = true;
    EXPECT_EQ(vfs_rename("a.txt", "memo:b"), 0);
    EXPECT_EQ(last_message(), "FAKE: WRITE FAILED");
    EXPECT_EQ(vfs_exist("a.txt"), 1);
    // Both numbers the copy took are free again.
    EXPECT_EQ(vfs_freefile(), 1);
    EXPECT_FALSE(vfs_isopen(2));
    run_state = 0;
    fake_write_fails = false;
    EXPECT_EQ(vfs_rename("a.txt", "memo:b"), 1);
    EXPECT_EQ(fake_written, "keep");
    EXPECT_EQ(vfs_exist("a.txt"), 0);
}

// By default, writing to a pipe without a reader ends the process with SIGPIPE. The test gets past
// the write only if that signal does not kill it and the call reports EPIPE, number 32, instead.
TEST_F(VfsTest, WriteToAClosedPipeIsAnErrorOfTheWrite) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);
    // The driver is called directly with a handle made by hand, so no file number is involved and
    // the test closes the descriptor itself.
    FileHandle fh{};
    fh.handle = fds[1];
    EXPECT_EQ(vfs_plain_driver.write(&fh, "x", 1), 0);
    EXPECT_EQ(last_message(), "FS(32): BROKEN PIPE");
    EXPECT_EQ(fh.last_error, EPIPE);
    close(fds[1]);
}

TEST_F(VfsTest, ShortReadsRaiseTheEndOfFileError) {
    ASSERT_EQ(vfs_open(1, "f", VFS_OUTPUT), 1);
    ASSERT_EQ(vfs_write(1, "0123456789", 10), 1);
    // The position is at 10 after the write, which is the end of the file; seeking to 0 must clear
    // that condition.
    EXPECT_EQ(vfs_eof(1), 1);
    EXPECT_EQ(vfs_seek(1, 0), 0);
    EXPECT_EQ(vfs_eof(1), 0);
    char buffer[16];
    EXPECT_EQ(vfs_read(1, buffer, 10), 1);
    EXPECT_EQ(vfs_eof(1), 1);
    EXPECT_EQ(vfs_seek(1, 5), 5);
    // From position 5 only 5 of the 6 bytes exist, so the read fails as a whole. The entry then
    // holds the end-of-file code of the file table.
    EXPECT_EQ(vfs_read(1, buffer, 6), 0);
    EXPECT_EQ(last_message(), "FS(5): INPUT/OUTPUT ERROR");
    EXPECT_EQ(vfs_get(1)->last_error, VFS_EOF_ERROR);
}
}  // namespace
