// The stream drivers: serial and infrared ports ("COMn:[baud]", "IRDn:[baud]") and TCP client
// sockets ("SOCL:host:port"). Streams cannot be positioned: tell and seek are unsupported.
#include <unistd.h>

#include <cerrno>

#include "files/file_channels.h"
#include "files/net_client.h"
#include "files/serial_port.h"
#include "files/stream_io.h"
#include "files/vfs.h"
#include "runtime/errors.h"

namespace {

constexpr size_t HOST_CAPACITY = 1024;

// The result of moving count bytes when moved arrived: 1 for all of them, else 0 after the
// error (nothing more when a break stopped the transfer).
int finish(FileHandle* fh, int64_t moved, int64_t count, int error) {
    if (moved == count) return 1;
    // An error number is raised even when the run has stopped. Without one, a short count means
    // the stream ended, unless a stop cut it short, and then 0 is returned silently.
    if (error)
        vfs_fail(fh, error);
    else if (!exec_stopped())
        vfs_fail(fh, VFS_EOF_ERROR);
    return 0;
}

int serial_open_port(FileHandle* fh) {
    char digit = fh->name[3];
    // serial_parse_name computes the index from this character unchecked, so a non-digit must be
    // refused first. A three-character name yields the string's terminator here and is refused
    // too.
    if (digit < '0' || digit > '9') {
        err_unknown_device();
        return 0;
    }
    if (!serial_parse_name(fh->name.c_str(), &fh->port, &fh->param)) {
        vfs_fail(fh, EINVAL);
        return 0;
    }
    char device[1024];
    if (!serial_device_path(fh->driver == VFS_INFRARED, fh->port, device, sizeof device)) {
        vfs_fail(fh, ENAMETOOLONG);
        return 0;
    }
    // From here the name holds the device path, while port and param keep what the original name
    // said.
    fh->name = device;
    int fd = serial_open(device, fh->param);
    if (fd < 0) {
        vfs_fail(fh, errno);
        return 0;
    }
    fh->handle = fd;
    // serial_eof returns this field, so an error left from an earlier use of the number would read
    // as the end at once.
    fh->last_error = 0;
    return 1;
}

int stream_close(FileHandle* fh) {
    close(fh->handle);
    // -1 marks the file number as free.
    fh->handle = -1;
    fh->status = 0;
    return 1;
}

int write_to(FileHandle* fh, const void* bytes, int64_t count, bool socket) {
    int error;
    // stream_write sets error on every path, so it needs no initial value.
    int64_t moved = stream_write(fh->handle, bytes, count, socket, &error);
    return finish(fh, moved, count, error);
}

int serial_write(FileHandle* fh, const void* bytes, int64_t count) { return write_to(fh, bytes, count, false); }

int serial_read(FileHandle* fh, void* buffer, int64_t count) {
    int error;
    int64_t moved = stream_read(fh->handle, buffer, count, &error);
    return finish(fh, moved, count, error);
}

// A flag, not a byte count: the result is 1 whether one byte or 200 are waiting.
int64_t serial_waiting(FileHandle* fh) { return stream_readable(fh->handle); }
int serial_eof(FileHandle* fh) { return fh->last_error; }

int socket_open(FileHandle* fh) {
    char host[HOST_CAPACITY];
    int port;
    if (!net_split_address(fh->name.c_str() + 5, host, sizeof host, &port)) {
        err_socl_no_port();
        return 0;
    }
    // socket_eof takes a status of 0 or less for the end, so a new connection starts positive
    // until its first read sets the result.
    fh->status = 1;
    int fd = net_connect(host, port, NET_CONNECT_MS);
    if (fd < 0) {
        // A connection attempt ended by a stop returns 0 without adding a connection error.
        if (!exec_stopped()) err_socl_connection();
        return 0;
    }
    fh->handle = fd;
    return 1;
}

int socket_write(FileHandle* fh, const void* bytes, int64_t count) { return write_to(fh, bytes, count, true); }

// The end of the stream before a read gets anything is no error: EOF turns 1. A read that it
// cuts short is.
int socket_read(FileHandle* fh, void* buffer, int64_t count) {
    int error;
    int64_t got = stream_read(fh->handle, buffer, count, &error);
    // For a count of 10: ten bytes give status 10; four bytes and then a close give 0, and finish
    // raises the end-of-data error; a failed call gives -1 even if some bytes arrived.
    fh->status = got == count ? static_cast<int32_t>(got) : error ? -1 : 0;
    if (got == 0 && !error && count > 0) return 0;
    return finish(fh, got, count, error);
}

int64_t socket_available(FileHandle* fh) { return net_available(fh->handle); }
// Status is tested first, so after a read that failed or met the end the socket is not probed
// again.
int socket_eof(FileHandle* fh) { return fh->status <= 0 || net_peer_closed(fh->handle); }

const VfsDriver serial_driver = {
    .open = serial_open_port,
    .close = stream_close,
    .write = serial_write,
    .read = serial_read,
    .tell = nullptr,
    .length = serial_waiting,
    .seek = nullptr,
    .eof = serial_eof,
};

const VfsDriver socket_driver = {
    .open = socket_open,
    .close = stream_close,
    .write = socket_write,
    .read = socket_read,
    .tell = nullptr,
    .length = socket_available,
    .seek = nullptr,
    .eof = socket_eof,
};

}  // namespace

// Both ids share one table; serial_open_port tells them apart by fh->driver when it picks the
// device.
void serial_driver_register() {
    vfs_set_driver(VFS_SERIAL, &serial_driver);
    vfs_set_driver(VFS_INFRARED, &serial_driver);
}

void socket_driver_register() { vfs_set_driver(VFS_SOCKET, &socket_driver); }
