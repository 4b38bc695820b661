// The memo, document and stream drivers inside the file table: failed opens leave their number
// free and nothing behind them.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "files/file_channels.h"
#include "files/file_handlers.h"
#include "files/vfs.h"
#include "runtime_capture.h"

namespace {

namespace fs = std::filesystem;

// A TCP socket bound to a free loopback port, with the "SOCL:" name of that port; -1 on failure.
int loopback_socket(std::string* address) {
    int s = socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so bind picks a free one and parallel test runs do not fight over a fixed
    // number.
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    if (s < 0) return -1;
    if (bind(s, reinterpret_cast<sockaddr*>(&a), len) != 0) {
        close(s);
        return -1;
    }
    // The port that bind chose is known only after asking for the address again; ntohs then turns
    // it into host byte order for the printed name.
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    *address = "SOCL:127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    // The caller owns the socket and must close it. It is bound but does not listen yet, so a
    // connection needs a listen call first.
    return s;
}

// Each test works in a new directory of its own, with TMPDIR pointing to a subdirectory of it.
// Temporary files of the drivers therefore show up in temps, apart from the finished documents in
// dir.
class FileChannels : public RuntimeCapture {
protected:
    fs::path start, dir, temps;
    std::string saved_tmpdir;
    // Tells a TMPDIR that was not set from one set to an empty text, so that TearDown can restore
    // either state.
    bool had_tmpdir = false;
    void SetUp() override {
        RuntimeCapture::SetUp();
        file_channels_register();
        start = fs::current_path();
        char pattern[] = "/tmp/vn-channels-XXXXXX";
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array;
        // afterwards it holds the path.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        temps = dir / "temps";
        fs::create_directory(temps);
        fs::current_path(dir);
        // The value is copied before setenv, which may make the pointer from getenv invalid.
        if (const char* t = getenv("TMPDIR")) saved_tmpdir = t, had_tmpdir = true;
        setenv("TMPDIR", temps.c_str(), 1);
        vfs_init();
    }
    void TearDown() override {
        // Files are closed first, while their directory and TMPDIR still exist; the process then
        // leaves dir before it is removed.
        vfs_close_all();
        if (had_tmpdir)
            setenv("TMPDIR", saved_tmpdir.c_str(), 1);
        else
            unsetenv("TMPDIR");
        fs::current_path(start);
        fs::remove_all(dir);
        RuntimeCapture::TearDown();
    }
    bool no_temporary_files() const { return fs::is_empty(temps); }
    // Opens and expects a failure with message, the number free and no file left behind.
    void expect_refused(const char* name, uint32_t mode, const std::string& message) {
        // Errors stay in run_state, so it is cleared before the open and again afterwards for the
        // next case.
        run_state = 0;
        EXPECT_EQ(vfs_open(1, name, mode), 0) << name;
        EXPECT_EQ(last_message(), message) << name;
        EXPECT_EQ(vfs_isopen(1), 0) << name;
        EXPECT_TRUE(no_temporary_files()) << name;
        run_state = 0;
    }
};

TEST_F(FileChannels, FailedOpensLeaveTheNumberFree) {
    // A file with the right extension whose content is only 100 letters, so the open must fail on
    // its signature.
    std::ofstream("plain.pdc") << std::string(100, 'z');
    // A directory takes the document's name, so opening it for output has to fail.
    fs::create_directory("folder.pdc");
    expect_refused("PDOC:plain", VFS_INPUT, "PDOCFS: SIGNATURE ERROR [plain.pdc]");
    expect_refused("PDOC:folder", VFS_OUTPUT, "PDOCFS: CANNOT OPEN FILE [folder.pdc]");
    expect_refused("PDOC:nodir/x", VFS_APPEND, "PDOCFS: CANNOT OPEN FILE [nodir/x.pdc]");
    // With 256 letters the name is one byte above the usual limit of 255; 36 is the Linux number
    // for a name that is too long.
    expect_refused(("MEMO:" + std::string(256, 'm')).c_str(), VFS_OUTPUT, "FS(36): FILE NAME TOO LONG");
    expect_refused("SOCL:127.0.0.1", 0, "SOCL: NO PORT IS SPECIFIED");
    // A port nobody listens on: taken and given back at once.
    std::string address;
    int s = loopback_socket(&address);
    ASSERT_GE(s, 0);
    close(s);
    expect_refused(address.c_str(), 0, "SOCL: CONNECTION ERROR");
    // The number serves the next open.
    ASSERT_EQ(vfs_open(1, "PDOC:good", VFS_OUTPUT), 1);
    // A document open for output keeps a temporary file; after the close it must be gone and
    // good.pdc must exist.
    EXPECT_FALSE(no_temporary_files());
    EXPECT_EQ(vfs_write(1, "text\n", 5), 1);
    EXPECT_EQ(vfs_close(1), 1);
    EXPECT_TRUE(no_temporary_files());
    EXPECT_TRUE(fs::exists("good.pdc"));
}

// INPUT(n, #) of a socket whose peer has closed: nothing left is the empty text, a count that
// the end cuts short is the end-of-file error.
TEST_F(FileChannels, SocketInputAfterThePeerClosed) {
    std::string address;
    int server = loopback_socket(&address);
    ASSERT_GE(server, 0);
    ASSERT_EQ(listen(server, 1), 0);
    // One thread can play both sides: the system completes the connection into the queue set up by
    // listen, before accept is called.
    ASSERT_EQ(vfs_open(3, address.c_str(), 0), 1);
    int peer = accept(server, nullptr, nullptr);
    ASSERT_GE(peer, 0);
    ASSERT_EQ(write(peer, "abc", 3), 3);
    close(peer);
    close(server);
    std::string got = "unset";
    // Of "abc" this takes "ab". The next call wants 4 bytes but finds only "c" before the end,
    // which is the error; the third finds nothing at all and succeeds with the empty text.
    EXPECT_TRUE(file_input_bytes(3, 2, &got));
    EXPECT_EQ(got, "ab");
    EXPECT_FALSE(file_input_bytes(3, 4, &got));
    EXPECT_EQ(last_message(), "FS(5): INPUT/OUTPUT ERROR");
    run_state = 0;
    got = "unset";
    EXPECT_TRUE(file_input_bytes(3, 4, &got));
    EXPECT_EQ(got, "");
    EXPECT_EQ(vfs_eof(3), 1);
    EXPECT_EQ(vfs_close(3), 1);
}

TEST_F(FileChannels, DocumentsOpenedForReadingRefuseWrites) {
    // The new directory holds no r.pdc, yet the open for input succeeds and the document is at its
    // end at once.
    ASSERT_EQ(vfs_open(2, "pdoc:r", VFS_INPUT), 1);
    EXPECT_EQ(vfs_write(2, "x", 1), 0);
    EXPECT_EQ(last_message(), "PDOCFS: OPENED FOR INPUT [r.pdc]");
    run_state = 0;
    EXPECT_EQ(vfs_eof(2), 1);
    vfs_tell(2);
    EXPECT_EQ(last_message(), "Unsupported");
    run_state = 0;
    EXPECT_EQ(vfs_close(2), 1);
    EXPECT_TRUE(no_temporary_files());
}

TEST_F(FileChannels, ADocumentBehindALinkIsWrittenWhereTheLinkPoints) {
    fs::create_directory("real");
    ASSERT_EQ(vfs_open(1, "PDOC:real/doc", VFS_OUTPUT), 1);
    ASSERT_EQ(vfs_write(1, "first\n", 6), 1);
    ASSERT_EQ(vfs_close(1), 1);
    fs::create_symlink("real/doc.pdc", "link.pdc");
    ASSERT_EQ(vfs_open(1, "PDOC:link", VFS_APPEND), 1);
    ASSERT_EQ(vfs_write(1, "second\n", 7), 1);
    ASSERT_EQ(vfs_close(1), 1);
    // Had the close replaced link.pdc itself with a new file, the link would be gone and
    // real/doc.pdc would still hold only the first line.
    EXPECT_TRUE(fs::is_symlink("link.pdc"));
    ASSERT_EQ(vfs_open(2, "PDOC:real/doc", VFS_INPUT), 1);
    // 13 bytes are read, 6 of the first line and 7 of the second; the zeroed 14th ends the text
    // for the comparison.
    char text[14] = {};
    EXPECT_EQ(vfs_length(2), 13);
    ASSERT_EQ(vfs_read(2, text, 13), 1);
    EXPECT_STREQ(text, "first\nsecond\n");
    EXPECT_EQ(vfs_close(2), 1);
}

}  // namespace
