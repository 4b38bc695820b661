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
#include "files/vfs.h"
#include "runtime_capture.h"

namespace {

namespace fs = std::filesystem;

class FileChannels : public RuntimeCapture {
protected:
    fs::path start, dir, temps;
    std::string saved_tmpdir;
    bool had_tmpdir = false;
    void SetUp() override {
        RuntimeCapture::SetUp();
        file_channels_register();
        start = fs::current_path();
        char pattern[] = "/tmp/vn-channels-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        temps = dir / "temps";
        fs::create_directory(temps);
        fs::current_path(dir);
        if (const char* t = getenv("TMPDIR")) saved_tmpdir = t, had_tmpdir = true;
        setenv("TMPDIR", temps.c_str(), 1);
        vfs_init();
    }
    void TearDown() override {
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
        run_state = 0;
        EXPECT_EQ(vfs_open(1, name, mode), 0) << name;
        EXPECT_EQ(last_message(), message) << name;
        EXPECT_EQ(vfs_isopen(1), 0) << name;
        EXPECT_TRUE(no_temporary_files()) << name;
        run_state = 0;
    }
};

TEST_F(FileChannels, FailedOpensLeaveTheNumberFree) {
    std::ofstream("plain.pdc") << std::string(100, 'z');
    fs::create_directory("folder.pdc");
    expect_refused("PDOC:plain", VFS_INPUT, "PDOCFS: SIGNATURE ERROR [plain.pdc]");
    expect_refused("PDOC:folder", VFS_OUTPUT, "PDOCFS: CANNOT OPEN FILE [folder.pdc]");
    expect_refused("PDOC:nodir/x", VFS_APPEND, "PDOCFS: CANNOT OPEN FILE [nodir/x.pdc]");
    expect_refused(("MEMO:" + std::string(256, 'm')).c_str(), VFS_OUTPUT, "FS(36): FILE NAME TOO LONG");
    expect_refused("SOCL:127.0.0.1", 0, "SOCL: NO PORT IS SPECIFIED");
    // A port nobody listens on: taken and given back at once.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), len), 0);
    getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    close(s);
    expect_refused(("SOCL:127.0.0.1:" + std::to_string(ntohs(a.sin_port))).c_str(), 0, "SOCL: CONNECTION ERROR");
    // The number serves the next open.
    ASSERT_EQ(vfs_open(1, "PDOC:good", VFS_OUTPUT), 1);
    EXPECT_FALSE(no_temporary_files());
    EXPECT_EQ(vfs_write(1, "text\n", 5), 1);
    EXPECT_EQ(vfs_close(1), 1);
    EXPECT_TRUE(no_temporary_files());
    EXPECT_TRUE(fs::exists("good.pdc"));
}

TEST_F(FileChannels, DocumentsOpenedForReadingRefuseWrites) {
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
    EXPECT_TRUE(fs::is_symlink("link.pdc"));
    ASSERT_EQ(vfs_open(2, "PDOC:real/doc", VFS_INPUT), 1);
    char text[14] = {};
    EXPECT_EQ(vfs_length(2), 13);
    ASSERT_EQ(vfs_read(2, text, 13), 1);
    EXPECT_STREQ(text, "first\nsecond\n");
    EXPECT_EQ(vfs_close(2), 1);
}

}  // namespace
