/*
 * Turns a port name into a configured descriptor in three separate steps: the name is split into
 * index and rate, the index becomes a device path, and the path is opened and set up. The index
 * counts from zero, so the digit is worked out again where the environment variable is named. No
 * state is kept between calls.
 */
#include "files/serial_port.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "runtime/platform.h"

namespace {

struct BaudRate {
    uint32_t rate;
    speed_t code;
};

const BaudRate baud_rates[] = {
    {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
    {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
    {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
    {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
    {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
    {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

// Only exact matches count: 14400 is refused rather than rounded, and code stays unset.
bool speed_code(uint32_t rate, speed_t* code) {
    for (const BaudRate& b : baud_rates)
        if (b.rate == rate) {
            *code = b.code;
            return true;
        }
    return false;
}

bool configure(int fd, uint32_t baud) {
    struct termios t;
    if (tcgetattr(fd, &t) != 0) return false;
    cfmakeraw(&t);
    // cfmakeraw leaves stop bits and hardware flow control as an earlier user set them, so they
    // are cleared here.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    t.c_cflag |= CS8 | CLOCAL | CREAD;
    // With VMIN 0 an idle line could make read return 0, which stream_read takes for the end of
    // the stream.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    // Rate 0, as in "COM1:0", keeps the line's current speed.
    if (baud) {
        speed_t code;
        if (!speed_code(baud, &code)) {
            errno = EINVAL;
            return false;
        }
        if (cfsetispeed(&t, code) != 0 || cfsetospeed(&t, code) != 0) return false;
    }
    return tcsetattr(fd, TCSANOW, &t) == 0;
}

}  // namespace

bool serial_parse_name(const char* name, int32_t* port, uint32_t* baud) {
    *port = name[3] == '0' ? 9 : name[3] - '1';
    *baud = SERIAL_DEFAULT_BAUD;
    const char* digits = name + 5;
    if (!*digits) return true;
    uint64_t v = 0;
    for (const char* p = digits; *p; ++p) {
        if (*p < '0' || *p > '9') return false;
        v = v * 10 + static_cast<uint64_t>(*p - '0');
        // Checking after each digit keeps v within 32 bits, so the next multiplication cannot
        // wrap.
        if (v > UINT32_MAX) return false;
    }
    *baud = static_cast<uint32_t>(v);
    return true;
}

bool serial_device_path(bool infrared, int32_t port, char* out, size_t capacity) {
    char variable[16];
    // Index 9 gives VNCOM0 here but /dev/ttyS9 below.
    snprintf(variable, sizeof variable, "VN%s%d", infrared ? "IRD" : "COM", (port + 1) % 10);
    const char* named = platform_getenv(variable);
    int n = named && *named ? snprintf(out, capacity, "%s", named)
                            : snprintf(out, capacity, "/dev/%s%d", infrared ? "ircomm" : "ttyS", port);
    // snprintf returns the length without the terminator, so n equal to capacity already means a
    // cut path.
    return n >= 0 && static_cast<size_t>(n) < capacity;
}

int serial_open(const char* path, uint32_t baud) {
    int fd = open(path, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (configure(fd, baud)) return fd;
    // close may overwrite the errno that explains the failure.
    int saved = errno;
    close(fd);
    errno = saved;
    return -1;
}
