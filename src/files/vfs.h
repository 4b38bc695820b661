// The virtual file system: the table of 256 user file numbers, each bound to a driver chosen
// by the name given to OPEN, the per-file operations that dispatch to that driver, and the
// name-level operations (exists, remove, copy, rename, list, type, mode, directories).
//
// Drivers report failures themselves (error_runtime / error_system) and return the failure
// value of the operation; the dispatcher raises "Unsupported" for an operation a driver lacks.
#pragma once
#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int VFS_FILES = 256;  // user file numbers 1 ... VFS_FILES

// Open modes given by OPEN (bits): no FOR clause is 0.
enum : uint32_t { VFS_INPUT = 1, VFS_OUTPUT = 2, VFS_APPEND = 4 };

// Driver ids, chosen once by vfs_open from the name.
enum : uint32_t {
    VFS_PLAIN = 0,
    VFS_SERIAL = 2,    // "COMn:[baud]"
    VFS_INFRARED = 4,  // "IRDn:[baud]"
    VFS_SOCKET = 5,    // "SOCL:host:port"
    VFS_MEMO = 9,      // "MEMO:name"
    VFS_PDOC = 10,     // "PDOC:name"
    VFS_DRIVER_IDS = 11,
};

// One user file number.
struct FileHandle {
    std::string name;     // the name given to OPEN; drivers may rewrite it
    uint32_t driver;      // driver id
    int32_t port;         // serial drivers: port index (COM1 is 0)
    uint32_t param;       // serial drivers: baud rate
    void* drvdata;        // driver-private data, owned by the driver (released by its close)
    int32_t status;       // socket driver: result of the last read (1 after open)
    int32_t handle;       // operating-system descriptor or socket; -1: this number is free
    int32_t last_error;   // system error number of the last failed operation
    uint32_t mode;        // open mode bits (VFS_INPUT, VFS_OUTPUT, VFS_APPEND; 0 none given)
};

// The operation set of a driver; a null operation raises "Unsupported".
// open: nonzero on success with fh->handle set; on failure the error is raised and 0 returned.
// write/read move exactly count bytes or raise an error: 1 when all were moved, else 0.
// tell/length/seek: byte offsets (seek from the start), -1 (after the error) on failure.
// eof: 1 at the end (or after a failure), else 0.
struct VfsDriver {
    int (*open)(FileHandle* fh);
    int (*close)(FileHandle* fh);
    int (*write)(FileHandle* fh, const void* bytes, int64_t count);
    int (*read)(FileHandle* fh, void* buffer, int64_t count);
    int64_t (*tell)(FileHandle* fh);
    int64_t (*length)(FileHandle* fh);
    int64_t (*seek)(FileHandle* fh, int64_t position);
    int (*eof)(FileHandle* fh);
};

// Installs the driver for an id (null: back to the one whose open raises "Unsupported").
// The pointed-to record must outlive the process's use of it (a static table).
void vfs_set_driver(uint32_t id, const VfsDriver* driver);
const VfsDriver* vfs_driver(uint32_t id);

// Name-level operations of a file system selected by a name prefix ("memo:", "pdoc:"); each
// gets the name after the prefix. Null entries act as on a file that does not exist.
struct VfsNameOps {
    int (*init)();       // at vfs_init: 0 when the file system cannot start
    void (*shutdown)();  // at vfs_close_all
    int (*exist)(const char* name);
    int (*remove)(const char* name);  // 1 on success; vfs_remove raises "FS: CANNOT KILL FILE"
    void (*list)(const char* pattern, std::vector<std::string>* names);  // appends matches
    int (*attr)(const char* name);    // bits as vfs_attr
    int64_t (*mode)(const char* name);  // as vfs_mode
};
// For VFS_MEMO or VFS_PDOC; other ids are ignored.
void vfs_set_name_ops(uint32_t id, const VfsNameOps* ops);

// Table and handles
int vfs_init();        // all numbers free, file systems started; 0 when one failed (error raised)
void vfs_close_all();  // closes every open number, shuts the file systems down
int vfs_freefile();    // lowest free number, or -1 with "FS: TOO MANY OPEN FILES"
FileHandle* vfs_get(int32_t n);  // null with "FS: INVALID USER HANDLE" outside 1 ... 256
int vfs_isopen(int32_t n);       // 1 when n is valid and open; raises nothing

// The driver id a name selects, or -1 for an unknown device prefix (nothing raised).
int vfs_driver_for_name(const std::string& name);

// Per-file operations (n a file number). Each refuses a number that is not open.
int vfs_open(int32_t n, const char* name, uint32_t mode);
int vfs_close(int32_t n);
int vfs_write(int32_t n, const void* bytes, int64_t count);
int vfs_read(int32_t n, void* buffer, int64_t count);
int64_t vfs_tell(int32_t n);
int64_t vfs_length(int32_t n);
int64_t vfs_seek(int32_t n, int64_t position);
int vfs_eof(int32_t n);

// Name-level operations ("memo:" and "pdoc:" in any case select those file systems).
int vfs_exist(const char* name);
int vfs_remove(const char* name);
int vfs_copy(const char* source, const char* target);
int vfs_rename(const char* source, const char* target);
// Names matching the pattern in byte order ("." and ".." skipped); no pattern: every entry of
// the current directory.
std::vector<std::string> vfs_list(const char* pattern);
int vfs_attr(const char* name);       // 1 regular file, 2 directory, 4 the name is a link
int64_t vfs_mode(const char* name);   // stat's mode word, 0 when missing
int vfs_chdir(const char* name);      // 1 on success; the system variable CWD follows either way
int vfs_mkdir(const char* name);
int vfs_rmdir(const char* name);
std::string vfs_cwd();                // the current directory with a trailing "/"

// The plain driver, for drivers that keep their data in a plain file (memo, document).
extern const VfsDriver vfs_plain_driver;
int vfs_plain_open(FileHandle* fh);  // honours fh->mode as OPEN does; 3 = read-write, created

// Descriptor helpers every driver may use: whole-count transfers that continue partial
// transfers and retry interrupted calls (unless a break is pending). They return the bytes
// moved; a short result leaves the error number in *error (VFS_EOF_ERROR at end of input).
inline constexpr int VFS_EOF_ERROR = EIO;  // a read that meets the end of the data
int64_t vfs_fd_write_all(int fd, const void* bytes, int64_t count, int* error);
int64_t vfs_fd_read_all(int fd, void* buffer, int64_t count, int* error);
// One read of at most count bytes, interrupted calls retried: the bytes read, 0 at the end of
// the data, -1 with the error number in *error.
int64_t vfs_fd_read_some(int fd, void* buffer, int64_t count, int* error);
// Stores the error in fh->last_error and raises "FS(%d): %s".
void vfs_fail(FileHandle* fh, int error);
