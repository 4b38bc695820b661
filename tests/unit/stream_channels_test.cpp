/*
 * Tests the channels that end in a file descriptor: TCP connections and serial ports, with the
 * shared stream_ calls that read, write and wait on both. The peers are local, either a loopback
 * listener, a socket pair or a pseudo-terminal, so no outside host or hardware is needed.
 * run_state matters throughout, because a pending break ends stream waits; tests that set it or
 * depend on it clear it.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "files/net_client.h"
#include "files/serial_port.h"
#include "files/stream_io.h"
#include "runtime/errors.h"

namespace {

// One address and its expected parts; host and port are compared only when ok is true.
struct AddressCase {
    const char* text;
    bool ok;
    const char* host;
    int port;
};

// Splitting at the last colon lets a bare IPv6 address carry a port: "::1:22" gives "::1" and 22.
// Brackets around the host are removed. The port must be all digits and from 1 to 65535, but the
// host may be empty.
TEST(NetClient, SplitsHostAndPortAtTheLastColon) {
    const AddressCase cases[] = {
        {"localhost:80", true, "localhost", 80},
        {"127.0.0.1:65535", true, "127.0.0.1", 65535},
        {"[::1]:8080", true, "::1", 8080},
        {"::1:22", true, "::1", 22},
        {"host", false, "", 0},
        {"host:", false, "", 0},
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:12x", false, "", 0},
        {"host:-1", false, "", 0},
        {":7", true, "", 7},
    };
    for (const AddressCase& c : cases) {
        char host[64] = "unset";
        int port = -1;
        ASSERT_EQ(net_split_address(c.text, host, sizeof host, &port), c.ok) << c.text;
        if (!c.ok) continue;
        EXPECT_STREQ(host, c.host) << c.text;
        EXPECT_EQ(port, c.port) << c.text;
    }
    char small[4];
    int port;
    // "longhost" needs 9 bytes with its terminator; a host that does not fit is refused, not cut
    // short.
    EXPECT_FALSE(net_split_address("longhost:1", small, sizeof small, &port));
}

// A listener on a loopback address of the family; its port in *port, -1 when the family is absent.
int listen_on(int family, int* port) {
    int fd = socket(family, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    // The port stays zero, so bind picks a free one and getsockname below reads it back. Tests
    // thus need no fixed port.
    sockaddr_storage ss = {};
    socklen_t len;
    if (family == AF_INET) {
        auto* a = reinterpret_cast<sockaddr_in*>(&ss);
        a->sin_family = AF_INET;
        a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        len = sizeof *a;
    } else {
        auto* a = reinterpret_cast<sockaddr_in6*>(&ss);
        a->sin6_family = AF_INET6;
        a->sin6_addr = in6addr_loopback;
        len = sizeof *a;
    }
    if (bind(fd, reinterpret_cast<sockaddr*>(&ss), len) != 0 || listen(fd, 4) != 0) {
        close(fd);
        return -1;
    }
    getsockname(fd, reinterpret_cast<sockaddr*>(&ss), &len);
    *port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&ss)->sin_port
                                    : reinterpret_cast<sockaddr_in6*>(&ss)->sin6_port);
    return fd;
}

TEST(NetClient, TalksToALoopbackListener) {
    // A break left pending would end the stream calls below early.
    run_state = 0;
    for (int family : {AF_INET, AF_INET6}) {
        int port;
        int server = listen_on(family, &port);
        if (server < 0) continue;  // no IPv6 loopback here
        int fd = net_connect(family == AF_INET ? "127.0.0.1" : "::1", port, NET_CONNECT_MS);
        ASSERT_GT(fd, 0);
        int peer = accept(server, nullptr, nullptr);
        ASSERT_GE(peer, 0);
        int error;
        // The record contains zero bytes, so it has to travel by its length and not as a C string.
        const char record[] = {'$', 1, 0, 0, 4, 0, 0, 0};
        EXPECT_EQ(stream_write(fd, record, sizeof record, true, &error), 8);
        char got[8];
        ASSERT_EQ(read(peer, got, 8), 8);
        EXPECT_EQ(std::string(got, 8), std::string(record, 8));
        ASSERT_EQ(write(peer, "hello", 5), 5);
        struct pollfd p = {fd, POLLIN, 0};
        // Waits for the bytes to arrive, since net_available is asked for the count right after.
        poll(&p, 1, 2000);
        EXPECT_EQ(net_available(fd), 5);
        EXPECT_EQ(net_peer_closed(fd), 0);
        // The five bytes sent before the close stay readable, so the next read returns them before
        // the end of the stream is seen.
        close(peer);
        char buf[8];
        EXPECT_EQ(stream_read(fd, buf, 8, &error), 5);  // the end of the stream cuts the read short
        EXPECT_EQ(error, 0);
        EXPECT_EQ(net_peer_closed(fd), 1);
        // Writing to a peer that has gone is an error, not a signal.
        stream_write(fd, "x", 1, true, &error);
        // Gives the reset caused by the first write time to come back; that write itself may still
        // succeed.
        usleep(20000);
        // Two complete writes would add up to 10, so a smaller sum means at least one fell short.
        EXPECT_LT(stream_write(fd, buf, 5, true, &error) + stream_write(fd, buf, 5, true, &error), 10);
        EXPECT_NE(error, 0);
        net_disconnect(fd);
        close(server);
    }
}

TEST(NetClient, ARefusedPortFails) {
    int port;
    // Opening and closing a listener yields a port number that was free a moment ago.
    int server = listen_on(AF_INET, &port);
    ASSERT_GE(server, 0);
    close(server);  // nothing listens on the port now
    EXPECT_EQ(net_connect("127.0.0.1", port, NET_CONNECT_MS), -1);
}

TEST(NetClient, ABreakEndsTheWait) {
    int fds[2];
    // Neither end writes anything, so without the break the read would have no data to return.
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0, fds), 0);
    run_state = RS_BREAK;
    char c;
    int error;
    EXPECT_EQ(stream_read(fds[0], &c, 1, &error), 0);
    // The pending break ends even a wait with a timeout of -1; once it is cleared below, the same
    // wait runs out after 30 ms.
    EXPECT_EQ(stream_wait(fds[0], POLLIN, -1), STREAM_STOPPED);
    run_state = 0;
    EXPECT_EQ(stream_wait(fds[0], POLLIN, 30), STREAM_TIMEOUT);
    close(fds[0]);
    close(fds[1]);
}

struct SerialNameCase {
    const char* name;
    bool ok;
    int32_t port;
    uint32_t baud;
};

// COM names count from 1 and port numbers from 0, so "COM2:38400" gives port 1; IRD0 maps to port
// 9. A missing rate means 9600, while an explicit 0 is kept. Trailing letters and a rate too large
// for 32 bits make the name invalid.
TEST(SerialPort, ReadsPortAndBaudFromTheName) {
    const SerialNameCase cases[] = {
        {"COM1:", true, 0, 9600},    {"COM2:38400", true, 1, 38400}, {"IRD0:", true, 9, 9600},
        {"COM9:0", true, 8, 0},      {"COM1:96x", false, 0, 0},      {"COM1:99999999999", false, 0, 0},
    };
    for (const SerialNameCase& c : cases) {
        int32_t port;
        uint32_t baud;
        ASSERT_EQ(serial_parse_name(c.name, &port, &baud), c.ok) << c.name;
        if (!c.ok) continue;
        EXPECT_EQ(port, c.port) << c.name;
        EXPECT_EQ(baud, c.baud) << c.name;
    }
}

TEST(SerialPort, FindsTheDeviceOfAPort) {
    char path[64];
    // The variable replaces the default device of port 1, so a value inherited from the
    // environment would break the first check.
    unsetenv("VNCOM2");
    ASSERT_TRUE(serial_device_path(false, 1, path, sizeof path));
    EXPECT_STREQ(path, "/dev/ttyS1");
    ASSERT_TRUE(serial_device_path(true, 9, path, sizeof path));
    EXPECT_STREQ(path, "/dev/ircomm9");
    setenv("VNCOM2", "/dev/ttyUSB0", 1);
    ASSERT_TRUE(serial_device_path(false, 1, path, sizeof path));
    EXPECT_STREQ(path, "/dev/ttyUSB0");
    unsetenv("VNCOM2");
    char tiny[8];
    // "/dev/ttyS1" needs 11 bytes with its terminator, and tiny has 8.
    EXPECT_FALSE(serial_device_path(false, 1, tiny, sizeof tiny));
}

TEST(SerialPort, OpensAPseudoTerminalRawAtTheBaudRate) {
    int master, slave;
    char name[128];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    // Opens the slave side a second time by its name. Both descriptors share one set of terminal
    // settings, so tcgetattr on slave shows what serial_open has set.
    int fd = serial_open(name, 19200);
    ASSERT_GE(fd, 0);
    struct termios t;
    ASSERT_EQ(tcgetattr(slave, &t), 0);
    EXPECT_EQ(cfgetospeed(&t), B19200);
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_TRUE(t.c_cflag & CLOCAL);
    EXPECT_FALSE(t.c_lflag & ICANON);
    // Nothing has been written to the master yet, so no byte is waiting.
    EXPECT_EQ(stream_readable(fd), 0);
    ASSERT_EQ(write(master, "ab\r\n", 4), 4);
    char buf[4];
    int error;
    EXPECT_EQ(stream_read(fd, buf, 4, &error), 4);
    EXPECT_EQ(std::string(buf, 4), "ab\r\n");  // raw: no line-end translation
    // The fourth argument is false for this terminal and true for the sockets above.
    EXPECT_EQ(stream_write(fd, "ok", 2, false, &error), 2);
    ASSERT_EQ(read(master, buf, 2), 2);
    EXPECT_EQ(std::string(buf, 2), "ok");
    close(fd);
    // 12345 is not one of the standard terminal speeds; the call fails with EINVAL although the
    // device exists.
    EXPECT_EQ(serial_open(name, 12345), -1);
    EXPECT_EQ(errno, EINVAL);
    EXPECT_EQ(serial_open("/dev/no-such-port", 9600), -1);
    EXPECT_EQ(errno, ENOENT);
    close(slave);
    close(master);
}

}  // namespace
