// Name-level operations: existence, removal, listing, type and mode of names, and the
// current directory. "memo:" and "pdoc:" names go to the file systems installed for them.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "executor/exec_state.h"
#include "files/vfs_internal.h"
#include "library/like.h"
#include "runtime/errors.h"

namespace {
constexpr int32_t CWD_VARIABLE = 11;    // the system variable CWD (fixed index)
constexpr mode_t NEW_DIR_MODE = 0777;  // less the umask

// The file system a prefixed name belongs to, with *rest the name after the prefix; null
// for a plain path.
const VfsNameOps* prefixed(const char* name, const char** rest, bool* is_prefixed) {
    *rest = name;
    *is_prefixed = false;
    for (uint32_t id : {VFS_MEMO, VFS_PDOC}) {
        if (vfs_is_prefixed(name, id == VFS_MEMO ? "memo:" : "pdoc:")) {
            *rest = name + 5;
            *is_prefixed = true;
            return vfs_name_ops(id);
        }
    }
    return nullptr;
}

void update_cwd_variable() {
    if (!exec.vars || exec.var_count <= CWD_VARIABLE) return;
    value_put_text(exec.vars[CWD_VARIABLE], vfs_cwd().c_str());
}

// A system call's result for CHDIR, MKDIR and RMDIR: "FS(%d): %s" on failure.
int checked(int result) {
    if (result == 0) return 1;
    error_system(errno);
    return 0;
}
}  // namespace

int vfs_exist(const char* name) {
    const char* rest;
    bool is_prefixed;
    const VfsNameOps* ops = prefixed(name, &rest, &is_prefixed);
    if (is_prefixed) return ops && ops->exist ? ops->exist(rest) : 0;
    return access(name, F_OK) == 0;
}

int vfs_remove(const char* name) {
    const char* rest;
    bool is_prefixed;
    const VfsNameOps* ops = prefixed(name, &rest, &is_prefixed);
    int ok = is_prefixed ? ops && ops->remove && ops->remove(rest) : unlink(name) == 0;
    if (!ok) err_fs_cannot_kill();
    return ok;
}

std::vector<std::string> vfs_list(const char* pattern) {
    std::vector<std::string> names;
    const char* rest;
    bool is_prefixed;
    const VfsNameOps* ops = pattern ? prefixed(pattern, &rest, &is_prefixed) : nullptr;
    if (pattern && is_prefixed) {
        if (ops && ops->list) ops->list(rest, &names);
        return names;
    }
    std::string dir = vfs_cwd(), wildcard;
    if (pattern) {
        const char* slash = strrchr(pattern, '/');
        if (slash) {
            dir.assign(pattern, static_cast<size_t>(slash - pattern + 1));
            wildcard = slash[1] ? slash + 1 : "*";
        } else {
            wildcard = pattern;
        }
    }
    DIR* d = opendir(dir.c_str());
    if (!d) return names;
    while (const dirent* e = readdir(d)) {
        if (!strcmp(e->d_name, ".") || !strcmp(e->d_name, "..")) continue;
        if (wildcard_match(wildcard.c_str(), e->d_name)) names.emplace_back(e->d_name);
    }
    closedir(d);
    // Directory order is arbitrary here; byte order of the names is a fixed stand-in.
    std::sort(names.begin(), names.end());
    return names;
}

int vfs_attr(const char* name) {
    const char* rest;
    bool is_prefixed;
    const VfsNameOps* ops = prefixed(name, &rest, &is_prefixed);
    if (is_prefixed) return ops && ops->attr ? ops->attr(rest) : 0;
    struct stat st;
    if (lstat(name, &st) != 0) return 0;
    int bits = 0;
    if (S_ISLNK(st.st_mode)) {
        bits = 4;
        if (stat(name, &st) != 0) return bits;  // a dangling link
    }
    if (S_ISREG(st.st_mode)) bits |= 1;
    if (S_ISDIR(st.st_mode)) bits |= 2;
    return bits;
}

int64_t vfs_mode(const char* name) {
    const char* rest;
    bool is_prefixed;
    const VfsNameOps* ops = prefixed(name, &rest, &is_prefixed);
    if (is_prefixed) return ops && ops->mode ? ops->mode(rest) : 0;
    struct stat st;
    return stat(name, &st) == 0 ? static_cast<int64_t>(st.st_mode) : 0;
}

int vfs_chdir(const char* name) {
    int result = chdir(name);
    int error = errno;
    update_cwd_variable();
    errno = error;
    return checked(result);
}

int vfs_mkdir(const char* name) { return checked(mkdir(name, NEW_DIR_MODE)); }

int vfs_rmdir(const char* name) { return checked(rmdir(name)); }

std::string vfs_cwd() {
    std::string dir;
    if (char* cwd = getcwd(nullptr, 0)) {
        dir = cwd;
        free(cwd);
    }
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}
