/*
 * Moves a whole count of bytes at a given file offset with pread and pwrite, so the descriptor's
 * own position is neither used nor changed.
 */
#include "files/pdoc_layout.h"

#include <unistd.h>

bool pdoc_read_at(int fd, void* buffer, size_t n, uint64_t at, size_t* got) {
    size_t done = 0;
    while (done < n) {
        ssize_t k = pread(fd, static_cast<uint8_t*>(buffer) + done, n - done, static_cast<off_t>(at + done));
        // An interrupted call has moved nothing, so the same remainder is tried again.
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) return false;
        if (k == 0) break;
        done += static_cast<size_t>(k);
    }
    *got = done;
    return true;
}

bool pdoc_write_at(int fd, const void* bytes, size_t n, uint64_t at) {
    size_t done = 0;
    while (done < n) {
        ssize_t k = pwrite(fd, static_cast<const uint8_t*>(bytes) + done, n - done, static_cast<off_t>(at + done));
        if (k < 0 && errno == EINTR) continue;
        if (k < 0) return false;
        done += static_cast<size_t>(k);
    }
    return true;
}
