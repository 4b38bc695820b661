// While a fuzzed program runs, the calls through which it could reach beyond its work folder
// are refused: new processes, sockets, links, and every write outside the folder. Reads of
// regular files stay allowed (include files, the terminal description). These definitions
// take the place of the C library's for the whole fuzz binary and pass everything on while no
// program runs.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "harness.h"

namespace {

bool active = false;

template <typename F>
F real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// Relative, or under the work folder's absolute path, without a ".." step: inside the current
// folder, which the guard keeps inside the work folder. Writes under the fuzzer's own output
// folder are let through as well.
bool inside(const char* path) {
    if (!path || !*path) return false;
    const char* artifacts = getenv("VN_FUZZ_ARTIFACTS");
    if (artifacts && *artifacts && strncmp(path, artifacts, strlen(artifacts)) == 0) return true;
    if (path[0] == '/') {
        const char* work = harness_work_path();
        size_t n = strlen(work);
        if (strncmp(path, work, n) != 0 || path[n] != '/') return false;
        path += n + 1;
    }
    for (const char* p = path; *p;) {
        const char* end = strchr(p, '/');
        size_t n = end ? static_cast<size_t>(end - p) : strlen(p);
        if (n == 2 && p[0] == '.' && p[1] == '.') return false;
        if (!end) break;
        p = end + 1;
    }
    return true;
}

bool regular_file(const char* path) {
    struct stat st;
    return path && stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

bool writes(int flags) { return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND)) != 0; }

bool mode_writes(const char* mode) { return mode && strpbrk(mode, "wa+") != nullptr; }

// A read of a regular file anywhere, a write only inside; false sets errno.
bool may_open(const char* path, bool write) {
    if (!active) return true;
    if (write ? inside(path) : (inside(path) || regular_file(path))) return true;
    errno = EACCES;
    return false;
}

bool may_change(const char* path) { return may_open(path, true); }

bool refused() {
    if (!active) return false;
    errno = EPERM;
    return true;
}

mode_t mode_arg(int flags, va_list args) {
    return (flags & (O_CREAT | O_TMPFILE)) ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

}  // namespace

void harness_guard(bool on) { active = on; }

extern "C" {

// open and open64 take the mode only when they may create the file. LOGPRINT's log, whose
// place is fixed, is written inside the work folder instead.
#define GUARD_OPEN_CALL(name)                                                   \
    int name(const char* path, int flags, ...) {                               \
        va_list args;                                                           \
        va_start(args, flags);                                                  \
        mode_t mode = mode_arg(flags, args);                                    \
        va_end(args);                                                           \
        if (active && path && strcmp(path, "/tmp/vn.log") == 0) path = "vn.log"; \
        if (!may_open(path, writes(flags))) return -1;                          \
        return real<int (*)(const char*, int, ...)>(#name)(path, flags, mode); \
    }

GUARD_OPEN_CALL(open)
GUARD_OPEN_CALL(open64)

int openat(int dir, const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    mode_t mode = mode_arg(flags, args);
    va_end(args);
    if (dir != AT_FDCWD && refused()) return -1;
    if (!may_open(path, writes(flags))) return -1;
    return real<int (*)(int, const char*, int, ...)>("openat")(dir, path, flags, mode);
}

#define GUARD_FOPEN_CALL(name)                                                   \
    FILE* name(const char* path, const char* mode) {                            \
        if (!may_open(path, mode_writes(mode))) return nullptr;                 \
        return real<FILE* (*)(const char*, const char*)>(#name)(path, mode);    \
    }

GUARD_FOPEN_CALL(fopen)
GUARD_FOPEN_CALL(fopen64)

FILE* freopen(const char* path, const char* mode, FILE* stream) {
    if (!may_open(path, mode_writes(mode))) return nullptr;
    return real<FILE* (*)(const char*, const char*, FILE*)>("freopen")(path, mode, stream);
}

DIR* opendir(const char* path) {
    // A walk of the whole file system would only be slow; the folder's own tree is enough.
    if (!may_change(path)) return nullptr;
    return real<DIR* (*)(const char*)>("opendir")(path);
}

// Calls whose first argument is a path they change.
#define GUARD_PATH_CALL(name, params, args)                  \
    int name params {                                         \
        if (!may_change(path)) return -1;                     \
        return real<int(*) params>(#name) args;               \
    }

GUARD_PATH_CALL(creat, (const char* path, mode_t mode), (path, mode))
GUARD_PATH_CALL(unlink, (const char* path), (path))
GUARD_PATH_CALL(remove, (const char* path), (path))
GUARD_PATH_CALL(mkdir, (const char* path, mode_t mode), (path, mode))
GUARD_PATH_CALL(rmdir, (const char* path), (path))
GUARD_PATH_CALL(chdir, (const char* path), (path))
GUARD_PATH_CALL(chmod, (const char* path, mode_t mode), (path, mode))
GUARD_PATH_CALL(truncate, (const char* path, off_t size), (path, size))

// Calls refused outright while a program runs: processes and sockets; links, which could point
// out of the folder; FIFOs, on which the next open would wait for ever; renames between folders.
#define GUARD_REFUSED_CALL(type, name, failure, params, args) \
    type name params {                                        \
        if (refused()) return failure;                        \
        return real<type(*) params>(#name) args;              \
    }

GUARD_REFUSED_CALL(int, system, -1, (const char* command), (command))
GUARD_REFUSED_CALL(FILE*, popen, nullptr, (const char* command, const char* mode), (command, mode))
GUARD_REFUSED_CALL(pid_t, fork, -1, (), ())
GUARD_REFUSED_CALL(int, execve, -1, (const char* path, char* const argv[], char* const envp[]), (path, argv, envp))
GUARD_REFUSED_CALL(int, execv, -1, (const char* path, char* const argv[]), (path, argv))
GUARD_REFUSED_CALL(int, execvp, -1, (const char* file, char* const argv[]), (file, argv))
GUARD_REFUSED_CALL(int, socket, -1, (int domain, int type, int protocol), (domain, type, protocol))
GUARD_REFUSED_CALL(int, connect, -1, (int fd, const struct sockaddr* address, socklen_t length), (fd, address, length))
GUARD_REFUSED_CALL(int, symlink, -1, (const char* target, const char* path), (target, path))
GUARD_REFUSED_CALL(int, link, -1, (const char* target, const char* path), (target, path))
GUARD_REFUSED_CALL(int, mkfifo, -1, (const char* path, mode_t mode), (path, mode))
GUARD_REFUSED_CALL(int, mknod, -1, (const char* path, mode_t mode, dev_t dev), (path, mode, dev))
GUARD_REFUSED_CALL(int, renameat, -1, (int from_dir, const char* from, int to_dir, const char* to),
                   (from_dir, from, to_dir, to))

int rename(const char* from, const char* to) {
    if (!may_change(from) || !may_change(to)) return -1;
    return real<int (*)(const char*, const char*)>("rename")(from, to);
}

int unlinkat(int dir, const char* path, int flags) {
    if (dir != AT_FDCWD && refused()) return -1;
    if (!may_change(path)) return -1;
    return real<int (*)(int, const char*, int)>("unlinkat")(dir, path, flags);
}

int execl(const char* path, const char* arg, ...) {
    if (refused()) return -1;
    char* argv[64];
    int n = 0;
    va_list args;
    va_start(args, arg);
    for (const char* a = arg; a && n < 63; a = va_arg(args, const char*)) argv[n++] = const_cast<char*>(a);
    va_end(args);
    argv[n] = nullptr;
    return real<int (*)(const char*, char* const[])>("execv")(path, argv);
}

int posix_spawn(pid_t* pid, const char* path, const posix_spawn_file_actions_t* actions,
                const posix_spawnattr_t* attrs, char* const argv[], char* const envp[]) {
    if (refused()) return EPERM;
    return real<int (*)(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*,
                        char* const[], char* const[])>("posix_spawn")(pid, path, actions, attrs, argv, envp);
}

}  // extern "C"
