// The plain driver: files and devices reached by their path, through one descriptor each.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "files/vfs.h"
#include "runtime/errors.h"

namespace {
constexpr mode_t NEW_FILE_MODE = 0666;  // less the umask

bool retry(int error) { return error == EINTR && run_state == 0; }

int open_flags(uint32_t mode) {
    int flags = O_RDWR | O_CLOEXEC;
    if (mode & VFS_OUTPUT) flags |= O_CREAT;
    // OUTPUT empties the file in place, so links, permissions and device nodes survive.
    if ((mode & VFS_OUTPUT) && !(mode & VFS_INPUT)) flags |= O_TRUNC;
    if (mode & VFS_APPEND) flags |= O_APPEND;
    return flags;
}

int plain_close(FileHandle* fh) {
    int fd = fh->handle;
    fh->handle = -1;
    if (close(fd) != 0 && errno != EINTR) {
        vfs_fail(fh, errno);
        return 0;
    }
    return 1;
}

int plain_write(FileHandle* fh, const void* bytes, int64_t count) {
    int error = 0;
    if (vfs_fd_write_all(fh->handle, bytes, count, &error) == count) return 1;
    vfs_fail(fh, error);
    return 0;
}

int plain_read(FileHandle* fh, void* buffer, int64_t count) {
    int error = 0;
    if (vfs_fd_read_all(fh->handle, buffer, count, &error) == count) return 1;
    vfs_fail(fh, error);
    return 0;
}

int64_t plain_tell(FileHandle* fh) {
    off_t at = lseek(fh->handle, 0, SEEK_CUR);
    if (at < 0) vfs_fail(fh, errno);
    return at;
}

int64_t plain_length(FileHandle* fh) {
    struct stat st;
    if (fstat(fh->handle, &st) != 0) {
        vfs_fail(fh, errno);
        return -1;
    }
    if (S_ISREG(st.st_mode)) return st.st_size;
    // Block devices tell their size only by a seek to the end.
    off_t at = lseek(fh->handle, 0, SEEK_CUR);
    off_t end = at < 0 ? -1 : lseek(fh->handle, 0, SEEK_END);
    if (end < 0 || lseek(fh->handle, at, SEEK_SET) < 0) {
        vfs_fail(fh, errno);
        return -1;
    }
    return end;
}

int64_t plain_seek(FileHandle* fh, int64_t position) {
    off_t at = lseek(fh->handle, static_cast<off_t>(position), SEEK_SET);
    if (at < 0) vfs_fail(fh, errno);
    return at;
}

int plain_eof(FileHandle* fh) {
    int64_t at = plain_tell(fh);
    if (at < 0) return 1;
    int64_t length = plain_length(fh);
    return length < 0 || at >= length;
}
}  // namespace

const VfsDriver vfs_plain_driver = {
    vfs_plain_open, plain_close, plain_write, plain_read, plain_tell, plain_length, plain_seek, plain_eof,
};

int vfs_plain_open(FileHandle* fh) {
    int fd;
    do fd = open(fh->name.c_str(), open_flags(fh->mode), NEW_FILE_MODE);
    while (fd < 0 && retry(errno));
    // A file that may not be written can still be read, unless OUTPUT or APPEND was asked for.
    if (fd < 0 && (errno == EACCES || errno == EROFS) && (fh->mode & ~VFS_INPUT) == 0) {
        do fd = open(fh->name.c_str(), O_RDONLY | O_CLOEXEC);
        while (fd < 0 && retry(errno));
    }
    if (fd < 0) {
        fh->handle = -1;
        vfs_fail(fh, errno);
        return 0;
    }
    fh->handle = fd;
    if ((fh->mode & VFS_APPEND) && lseek(fd, 0, SEEK_END) < 0 && errno != ESPIPE) {
        vfs_fail(fh, errno);
        close(fd);
        fh->handle = -1;
        return 0;
    }
    return 1;
}

namespace {
// Moves count bytes with op (read or write), continuing partial transfers; a transfer of
// nothing ends it with end_error.
template <typename Op, typename Byte>
int64_t transfer_all(Op op, int fd, Byte* p, int64_t count, int end_error, int* error) {
    int64_t done = 0;
    while (done < count) {
        ssize_t n = op(fd, p + done, static_cast<size_t>(count - done));
        if (n > 0) {
            done += n;
        } else if (n < 0 && retry(errno)) {
            continue;
        } else {
            *error = n < 0 ? errno : end_error;
            break;
        }
    }
    return done;
}
}  // namespace

int64_t vfs_fd_write_all(int fd, const void* bytes, int64_t count, int* error) {
    return transfer_all(write, fd, static_cast<const char*>(bytes), count, EIO, error);
}

int64_t vfs_fd_read_all(int fd, void* buffer, int64_t count, int* error) {
    return transfer_all(read, fd, static_cast<char*>(buffer), count, VFS_EOF_ERROR, error);
}

int64_t vfs_fd_read_some(int fd, void* buffer, int64_t count, int* error) {
    for (;;) {
        ssize_t n = read(fd, buffer, static_cast<size_t>(count));
        if (n >= 0) return n;
        if (!retry(errno)) break;
    }
    *error = errno;
    return -1;
}

void vfs_fail(FileHandle* fh, int error) {
    if (fh) fh->last_error = error;
    // A call cut short by the break key is not an error of its own: the run stops anyway.
    if (error == EINTR && run_state != 0) return;
    error_system(error);
}
