/*
 * Makes and probes TCP connections. An address text is split into host and port, the host is
 * resolved, and its addresses are tried in turn until one connects or the time runs out. The
 * resulting descriptor stays non-blocking and belongs to the caller, who ends it with
 * net_disconnect.
 */
#include "files/net_client.h"

#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/stream_io.h"
#include "runtime/platform.h"

namespace {

bool parse_port(const char* digits, int* port) {
    if (!*digits) return false;
    long v = 0;
    for (const char* p = digits; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + (*p - '0');
        // Checked at each digit, so a long digit string cannot overflow v: 70000 stops at its
        // fifth digit.
        if (v > 65535) return false;
    }
    *port = static_cast<int>(v);
    return v >= 1;
}

// One address: a non-blocking connect, then a wait for its outcome.
int connect_one(const struct addrinfo* a, int timeout_ms) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) return -1;
    if (connect(fd, a->ai_addr, a->ai_addrlen) == 0) return fd;
    if (errno == EINPROGRESS && stream_wait(fd, POLLOUT, timeout_ms) == STREAM_READY) {
        // A refused connection also ends the wait, so SO_ERROR must tell success from failure.
        int err = 0;
        socklen_t len = sizeof err;
        if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) return fd;
    }
    close(fd);
    return -1;
}

}  // namespace

bool net_split_address(const char* text, char* host, size_t capacity, int* port) {
    const char* colon = strrchr(text, ':');
    if (!colon || !parse_port(colon + 1, port)) return false;
    size_t len = static_cast<size_t>(colon - text);
    // "[::1]:80" has len 5 here and leaves the three bytes "::1".
    if (len >= 2 && text[0] == '[' && text[len - 1] == ']') {
        ++text;
        len -= 2;
    }
    if (len >= capacity) return false;
    memcpy(host, text, len);
    host[len] = 0;
    return true;
}

int net_connect(const char* host, int port, int timeout_ms) {
    struct addrinfo hints = {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    char service[8];
    snprintf(service, sizeof service, "%d", port);
    struct addrinfo* list = nullptr;
    if (getaddrinfo(host, service, &hints, &list) != 0) return -1;
    int32_t start = platform_clock();
    int fd = -1;
    for (const struct addrinfo* a = list; a && fd < 0; a = a->ai_next) {
        // The addresses share one allowance: with 10000 ms given and 4000 spent, the next gets
        // 6000.
        int spent = (platform_clock() - start) * 1000 / CLOCK_UNITS_PER_SECOND;
        if (spent >= timeout_ms) break;
        fd = connect_one(a, timeout_ms - spent);
    }
    freeaddrinfo(list);
    return fd;
}

int net_available(int fd) {
    int n = 0;
    return ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

int net_peer_closed(int fd) {
    char c;
    ssize_t k = recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    // MSG_PEEK leaves the byte queued for the real read; zero means end of stream, while EAGAIN
    // only means nothing has arrived yet.
    return k == 0 || (k < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) ? 1 : 0;
}

void net_disconnect(int fd) { close(fd); }
