#include "files/stream_io.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/errors.h"
#include "runtime/platform.h"

namespace {

constexpr int SLICE_MS = 50;  // how long a break may wait to be noticed

}  // namespace

StreamWait stream_wait(int fd, short events, int timeout_ms) {
    int32_t start = platform_clock();
    for (;;) {
        if (exec_stopped()) return STREAM_STOPPED;
        int slice = SLICE_MS;
        if (timeout_ms >= 0) {
            int elapsed = (platform_clock() - start) * 1000 / CLOCK_UNITS_PER_SECOND;
            if (elapsed >= timeout_ms) return STREAM_TIMEOUT;
            if (timeout_ms - elapsed < slice) slice = timeout_ms - elapsed;
        }
        struct pollfd p = {fd, events, 0};
        int n = poll(&p, 1, slice);
        if (n < 0 && errno != EINTR) return STREAM_FAILED;
        // A hang-up or error counts as ready: the transfer that follows reports it.
        if (n > 0) return STREAM_READY;
    }
}

int stream_readable(int fd) {
    struct pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, 0) > 0 && (p.revents & POLLIN) ? 1 : 0;
}

namespace {

// Runs op(offset, bytes left) until count bytes moved, the stream ended (op gave 0), the run
// stopped or a call failed; a call that would block waits for events first.
template <class Op>
int64_t transfer(int fd, int64_t count, short events, int* error, Op op) {
    int64_t done = 0;
    *error = 0;
    while (done < count) {
        ssize_t k = op(done, static_cast<size_t>(count - done));
        if (k > 0) {
            done += k;
        } else if (k == 0) {
            break;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
            StreamWait w = stream_wait(fd, events, -1);
            if (w == STREAM_FAILED) *error = errno;
            if (w != STREAM_READY) break;
        } else {
            *error = errno;
            break;
        }
    }
    return done;
}

}  // namespace

int64_t stream_read(int fd, void* buffer, int64_t count, int* error) {
    auto* out = static_cast<char*>(buffer);
    return transfer(fd, count, POLLIN, error, [&](int64_t at, size_t n) { return read(fd, out + at, n); });
}

int64_t stream_write(int fd, const void* bytes, int64_t count, bool socket, int* error) {
    auto* in = static_cast<const char*>(bytes);
    // A peer that went away is an error of this write, not a signal that ends the process.
    return transfer(fd, count, POLLOUT, error, [&](int64_t at, size_t n) {
        return socket ? send(fd, in + at, n, MSG_NOSIGNAL) : write(fd, in + at, n);
    });
}
