// Reading helpers over the per-file operations: single bytes, the rest of a file, and the
// bytes a regular file has left.
#include <sys/stat.h>
#include <unistd.h>

#include "files/vfs_internal.h"
#include "runtime/errors.h"

namespace {
constexpr size_t READ_BLOCK = 64 * 1024;
}

int64_t vfs_bytes_left(const FileHandle* fh) {
    if (!vfs_reads_descriptor(fh)) return -1;
    struct stat st;
    if (fstat(fh->handle, &st) != 0 || !S_ISREG(st.st_mode)) return -1;
    off_t at = lseek(fh->handle, 0, SEEK_CUR);
    if (at < 0) return -1;
    return st.st_size > at ? st.st_size - at : 0;
}

int vfs_read_byte(int32_t n) {
    FileHandle* fh = vfs_open_handle(n);
    if (!fh) return -1;
    unsigned char c;
    if (vfs_reads_descriptor(fh)) {
        // The end of the data is a zero-byte read, found without a separate end test.
        int error = 0;
        int64_t got = vfs_fd_read_some(fh->handle, &c, 1, &error);
        if (got < 0) vfs_fail(fh, error);
        return got == 1 ? c : -1;
    }
    if (vfs_eof(n) || run_state) return -1;
    return vfs_read(n, &c, 1) ? c : -1;
}

bool vfs_read_count(int32_t n, int64_t count, std::string* out) {
    out->clear();
    for (int64_t have = 0; have < count;) {
        int64_t step = count - have < int64_t(READ_BLOCK) ? count - have : int64_t(READ_BLOCK);
        out->resize(static_cast<size_t>(have + step));
        if (!vfs_read(n, out->data() + have, step)) {
            out->resize(static_cast<size_t>(have));
            return false;
        }
        have += step;
    }
    return true;
}

bool vfs_read_rest(int32_t n, std::string* out) {
    out->clear();
    FileHandle* fh = vfs_open_handle(n);
    if (!fh) return false;
    if (!vfs_reads_descriptor(fh)) {
        for (int c; (c = vfs_read_byte(n)) >= 0;) out->push_back(static_cast<char>(c));
        return run_state == 0;
    }
    size_t have = 0;
    for (;;) {
        out->resize(have + READ_BLOCK);
        int error = 0;
        int64_t got = vfs_fd_read_some(fh->handle, out->data() + have, READ_BLOCK, &error);
        if (got <= 0) {
            out->resize(have);
            if (got == 0) return true;
            vfs_fail(fh, error);
            return false;
        }
        have += static_cast<size_t>(got);
    }
}

namespace {
constexpr size_t LINE_BLOCK = 4096;

// Seekable descriptors read a block and give back what follows the line; others go byte by
// byte, so nothing is taken from a pipe or device that belongs to the next read.
bool line_by_blocks(FileHandle* fh, std::string* out, bool quotes) {
    char block[LINE_BLOCK];
    bool quoted = false;
    for (;;) {
        // A seekable file never waits, so its blocks are read without the break poll.
        ssize_t got;
        do got = read(fh->handle, block, LINE_BLOCK);
        while (got < 0 && errno == EINTR && run_state == 0);
        if (got < 0) {
            vfs_fail(fh, errno);
            return false;
        }
        for (ssize_t i = 0; i < got; ++i) {
            char c = block[i];
            if (c == '\n' && !quoted) {
                if (i + 1 < got && lseek(fh->handle, i + 1 - got, SEEK_CUR) < 0) {
                    vfs_fail(fh, errno);
                    return false;
                }
                return true;
            }
            if (c == '\r') continue;
            if (quotes && c == '"') quoted = !quoted;
            out->push_back(c);
        }
        if (got == 0) return true;
    }
}
}  // namespace

bool vfs_read_line(int32_t n, std::string* out, bool quotes) {
    out->clear();
    FileHandle* fh = vfs_open_handle(n);
    if (!fh) return false;
    if (vfs_reads_descriptor(fh) && lseek(fh->handle, 0, SEEK_CUR) >= 0) return line_by_blocks(fh, out, quotes);
    bool quoted = false;
    for (int c; (c = vfs_read_byte(n)) >= 0;) {
        if (c == '\n' && !quoted) break;
        if (c == '\r') continue;
        if (quotes && c == '"') quoted = !quoted;
        out->push_back(static_cast<char>(c));
    }
    return run_state == 0;
}
