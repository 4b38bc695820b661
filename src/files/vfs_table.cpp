// The table of user file numbers, driver selection by name and dispatch of the per-file
// operations to the driver of each number.
#include <strings.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "files/vfs_internal.h"
#include "runtime/errors.h"

namespace {
int unsupported_open(FileHandle*) {
    err_unsupported();
    return 0;
}
// The drivers that come with their own file systems start as this until they are installed.
const VfsDriver UNSUPPORTED_DRIVER = {unsupported_open, nullptr, nullptr, nullptr,
                                      nullptr,          nullptr, nullptr, nullptr};

void ignore_signal(int) {}

struct VfsState {
    FileHandle files[VFS_FILES];                 // numbers 1 ... VFS_FILES at index n - 1
    const VfsDriver* drivers[VFS_DRIVER_IDS];    // by driver id; null for unused ids
    const VfsNameOps* name_ops[VFS_DRIVER_IDS];  // memo and document file systems
    struct sigaction saved_pipe;                 // SIGPIPE as it was before vfs_init
    bool pipe_caught;
    bool drivers_set;
};
VfsState vfs;

void reset_entry(FileHandle* fh) {
    fh->name.clear();
    fh->driver = VFS_PLAIN;
    fh->port = 0;
    fh->param = 0;
    fh->drvdata = nullptr;
    fh->status = 0;
    fh->handle = -1;
    fh->last_error = 0;
    fh->mode = 0;
}

void default_drivers() {
    if (vfs.drivers_set) return;
    vfs.drivers_set = true;
    vfs.drivers[VFS_PLAIN] = &vfs_plain_driver;
    for (uint32_t id : {VFS_SERIAL, VFS_INFRARED, VFS_SOCKET, VFS_MEMO, VFS_PDOC})
        if (!vfs.drivers[id]) vfs.drivers[id] = &UNSUPPORTED_DRIVER;
}

const VfsDriver* driver_of(const FileHandle* fh) {
    default_drivers();
    return fh->driver < VFS_DRIVER_IDS ? vfs.drivers[fh->driver] : nullptr;
}

// A write to a closed pipe or socket is an error of that write, not the end of the process.
// A handler (not SIG_IGN) is installed so that child processes still get the default action.
void catch_broken_pipe() {
    if (vfs.pipe_caught) return;
    struct sigaction sa = {};
    sa.sa_handler = ignore_signal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    vfs.pipe_caught = sigaction(SIGPIPE, &sa, &vfs.saved_pipe) == 0;
}

void release_broken_pipe() {
    if (vfs.pipe_caught) sigaction(SIGPIPE, &vfs.saved_pipe, nullptr);
    vfs.pipe_caught = false;
}

// "COMn:baud": port n - 1 (a digit 0 or a byte below it gives 10), 9600 baud by default.
void serial_settings(FileHandle* fh) {
    unsigned char digit = static_cast<unsigned char>(fh->name[3]);
    fh->port = digit <= '0' ? 10 : digit - '1';
    fh->param = fh->name.size() == 5 ? 9600 : static_cast<uint32_t>(strtoul(fh->name.c_str() + 5, nullptr, 10));
}
}  // namespace

void vfs_set_driver(uint32_t id, const VfsDriver* driver) {
    if (id >= VFS_DRIVER_IDS || id == VFS_PLAIN) return;
    default_drivers();
    vfs.drivers[id] = driver ? driver : &UNSUPPORTED_DRIVER;
}

const VfsDriver* vfs_driver(uint32_t id) {
    default_drivers();
    return id < VFS_DRIVER_IDS ? vfs.drivers[id] : nullptr;
}

void vfs_set_name_ops(uint32_t id, const VfsNameOps* ops) {
    if (id == VFS_MEMO || id == VFS_PDOC) vfs.name_ops[id] = ops;
}

const VfsNameOps* vfs_name_ops(uint32_t id) { return id < VFS_DRIVER_IDS ? vfs.name_ops[id] : nullptr; }

int vfs_init() {
    default_drivers();
    for (FileHandle& fh : vfs.files) reset_entry(&fh);
    catch_broken_pipe();
    for (uint32_t id : {VFS_MEMO, VFS_PDOC}) {
        const VfsNameOps* ops = vfs.name_ops[id];
        if (ops && ops->init && !ops->init()) {
            if (id == VFS_MEMO) err_memofs_failed();
            return 0;
        }
    }
    return 1;
}

void vfs_close_numbers() {
    for (int32_t n = 1; n <= VFS_FILES; ++n)
        if (vfs_isopen(n)) vfs_close(n);
}

void vfs_close_all() {
    vfs_close_numbers();
    for (uint32_t id : {VFS_MEMO, VFS_PDOC})
        if (vfs.name_ops[id] && vfs.name_ops[id]->shutdown) vfs.name_ops[id]->shutdown();
    release_broken_pipe();
}

int vfs_freefile() {
    for (int32_t n = 1; n <= VFS_FILES; ++n)
        if (vfs.files[n - 1].handle == -1) return n;
    err_fs_too_many_files();
    return -1;
}

FileHandle* vfs_get(int32_t n) {
    if (n < 1 || n > VFS_FILES) {
        err_fs_invalid_handle();
        return nullptr;
    }
    return &vfs.files[n - 1];
}

int vfs_isopen(int32_t n) { return n >= 1 && n <= VFS_FILES && vfs.files[n - 1].handle != -1; }

FileHandle* vfs_open_handle(int32_t n) {
    FileHandle* fh = vfs_get(n);
    if (fh && fh->handle == -1) {
        err_vfs_bad_file_number();
        return nullptr;
    }
    return fh;
}

namespace {
// The operation of an open number's driver; null after an error ("Unsupported" when the
// driver lacks it). *fh is the number's entry, or null when the number is not open.
template <typename Op>
Op operation(int32_t n, Op VfsDriver::*member, FileHandle** fh) {
    *fh = vfs_open_handle(n);
    if (!*fh) return nullptr;
    Op op = driver_of(*fh)->*member;
    if (!op) err_unsupported();
    return op;
}
}  // namespace

bool vfs_is_prefixed(const char* name, const char* prefix) {
    return strncasecmp(name, prefix, strlen(prefix)) == 0;
}

int vfs_driver_for_name(const std::string& name) {
    if (name.size() <= 4 || name[4] != ':') return VFS_PLAIN;
    const char* s = name.c_str();
    if (vfs_is_prefixed(s, "MEMO:")) return VFS_MEMO;
    if (vfs_is_prefixed(s, "PDOC:")) return VFS_PDOC;
    if (vfs_is_prefixed(s, "SOCL:")) return VFS_SOCKET;
    if (vfs_is_prefixed(s, "COM")) return VFS_SERIAL;
    if (vfs_is_prefixed(s, "IRD")) return VFS_INFRARED;
    return -1;
}

int vfs_open(int32_t n, const char* name, uint32_t mode) {
    FileHandle* fh = vfs_get(n);
    if (!fh) return 0;
    if (fh->handle != -1) {
        err_open_already_opened();
        return 0;
    }
    reset_entry(fh);
    fh->name = name;
    fh->mode = mode;
    int id = vfs_driver_for_name(fh->name);
    if (id < 0) {
        err_unknown_device();
        return 0;
    }
    fh->driver = static_cast<uint32_t>(id);
    if (id != VFS_PLAIN)
        for (size_t i = 0; i < 5; ++i) fh->name[i] = static_cast<char>(toupper(static_cast<unsigned char>(fh->name[i])));
    if (id == VFS_SERIAL || id == VFS_INFRARED) serial_settings(fh);
    const VfsDriver* d = driver_of(fh);
    int ok = d && d->open ? d->open(fh) : 0;
    if (!ok || run_state) {
        // A failed open leaves the number free, whatever the driver left behind.
        if (ok && d->close && fh->handle != -1) d->close(fh);
        fh->handle = -1;
        return 0;
    }
    return 1;
}

int vfs_close(int32_t n) {
    FileHandle* fh;
    auto op = operation(n, &VfsDriver::close, &fh);
    int ok = op ? op(fh) : 0;
    if (fh) fh->handle = -1;
    return ok;
}

int vfs_write(int32_t n, const void* bytes, int64_t count) {
    FileHandle* fh;
    auto op = operation(n, &VfsDriver::write, &fh);
    return op ? count <= 0 || op(fh, bytes, count) : 0;
}

int vfs_read(int32_t n, void* buffer, int64_t count) {
    FileHandle* fh;
    auto op = operation(n, &VfsDriver::read, &fh);
    return op ? count <= 0 || op(fh, buffer, count) : 0;
}

int64_t vfs_tell(int32_t n) {
    FileHandle* fh;
    auto op = operation(n, &VfsDriver::tell, &fh);
    return op ? op(fh) : 0;
}

int64_t vfs_length(int32_t n) {
    FileHandle* fh;
    auto op = operation(n, &VfsDriver::length, &fh);
    return op ? op(fh) : 0;
}

int64_t vfs_seek(int32_t n, int64_t position) {
    FileHandle* fh;
    auto op = operation(n, &VfsDriver::seek, &fh);
    return op ? op(fh, position) : -1;
}

int vfs_eof(int32_t n) {
    FileHandle* fh;
    auto op = operation(n, &VfsDriver::eof, &fh);
    return op ? op(fh) : 1;
}

bool vfs_reads_descriptor(const FileHandle* fh) {
    const VfsDriver* d = driver_of(fh);
    return d && d->read == vfs_plain_driver.read && fh->handle >= 0;
}
