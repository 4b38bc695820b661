// COPY and RENAME of names: the system rename between plain paths, otherwise a copy through
// two file numbers, the source removed only after a complete copy.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "files/vfs_internal.h"
#include "runtime/errors.h"

namespace {
constexpr int64_t COPY_BLOCK = 64 * 1024;

bool is_plain(const char* name) {
    return vfs_driver_for_name(name) == VFS_PLAIN && !vfs_is_prefixed(name, "memo:") &&
           !vfs_is_prefixed(name, "pdoc:");
}

// Both names are plain paths of one existing file (a hard link or the same name).
bool same_file(const char* a, const char* b) {
    struct stat sa, sb;
    return is_plain(a) && is_plain(b) && stat(a, &sa) == 0 && stat(b, &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// Copies until the source ends, so sources whose length stat cannot tell copy whole.
bool copy_descriptors(FileHandle* from, FileHandle* to) {
    std::vector<char> block(COPY_BLOCK);
    for (;;) {
        int error = 0;
        int64_t got = vfs_fd_read_some(from->handle, block.data(), COPY_BLOCK, &error);
        if (got < 0) {
            vfs_fail(from, error);
            return false;
        }
        if (got == 0) return true;
        if (vfs_fd_write_all(to->handle, block.data(), got, &error) != got) {
            vfs_fail(to, error);
            return false;
        }
    }
}

// Other drivers: as many bytes as the source's length reports, in blocks.
bool copy_by_length(int32_t from, int32_t to) {
    int64_t left = vfs_length(from);
    std::vector<char> block(COPY_BLOCK);
    while (left > 0 && run_state == 0) {
        int64_t n = left < COPY_BLOCK ? left : COPY_BLOCK;
        if (!vfs_read(from, block.data(), n) || !vfs_write(to, block.data(), n)) return false;
        left -= n;
    }
    return run_state == 0;
}

// Only between regular files: a device or pipe named as the target keeps its own mode.
void keep_permissions(const FileHandle* from, const FileHandle* to) {
    struct stat in, out;
    if (from->driver == VFS_PLAIN && to->driver == VFS_PLAIN && fstat(from->handle, &in) == 0 &&
        fstat(to->handle, &out) == 0 && S_ISREG(in.st_mode) && S_ISREG(out.st_mode))
        fchmod(to->handle, in.st_mode & 07777);
}
}  // namespace

int vfs_copy(const char* source, const char* target) {
    if (!vfs_exist(source)) return 0;
    if (same_file(source, target)) return 1;
    int32_t from = vfs_freefile();
    if (from < 0 || !vfs_open(from, source, VFS_INPUT)) return 0;
    int32_t to = vfs_freefile();
    if (to < 0 || !vfs_open(to, target, VFS_OUTPUT)) {
        vfs_close(from);
        return 0;
    }
    FileHandle* in = vfs_get(from);
    FileHandle* out = vfs_get(to);
    bool ok = vfs_reads_descriptor(in) && vfs_reads_descriptor(out) ? copy_descriptors(in, out)
                                                                     : copy_by_length(from, to);
    if (ok) keep_permissions(in, out);
    // Both are closed on every path; a failed close counts as a failed copy.
    ok = vfs_close(to) && ok;
    ok = vfs_close(from) && ok;
    return ok && run_state == 0;
}

int vfs_rename(const char* source, const char* target) {
    if (same_file(source, target)) return 1;
    if (is_plain(source) && is_plain(target)) {
        if (rename(source, target) == 0) return 1;
        if (errno != EXDEV) {
            error_system(errno);
            return 0;
        }
    }
    return vfs_copy(source, target) && vfs_remove(source);
}
