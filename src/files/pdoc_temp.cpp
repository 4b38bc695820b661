#include "files/pdoc_temp.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "files/vfs.h"
#include "runtime/platform.h"

namespace {

// The paths still to be removed, as plain strings a signal handler may unlink. A slot is
// published only once its text is complete.
struct TempRegistry {
    std::atomic<char*> paths[VFS_FILES];
    struct sigaction saved[NSIG];  // the handlers found when ours went in, called after it
    bool exit_hooked;
};
TempRegistry temps;

const int ending_signals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void remove_all() {
    for (std::atomic<char*>& slot : temps.paths)
        if (char* p = slot.load()) unlink(p);
}

void on_ending_signal(int sig, siginfo_t* info, void* context) {
    const struct sigaction& before = temps.saved[sig];
    bool handled = before.sa_handler != SIG_DFL && before.sa_handler != SIG_IGN;
    // A break that the device layer handles only asks the run to stop, and the documents are
    // closed on the way out; any other ending signal takes the files with it now.
    if (!handled || (sig != SIGINT && sig != SIGQUIT)) remove_all();
    if (!handled) {
        signal(sig, SIG_DFL);
        raise(sig);
    } else if (before.sa_flags & SA_SIGINFO) {
        before.sa_sigaction(sig, info, context);
    } else {
        before.sa_handler(sig);
    }
}

// Our handler goes in front of whatever is installed now (the device layer's, which may have
// been replaced since the last document was opened), and an exit removes what is left.
void guard() {
    if (!temps.exit_hooked) temps.exit_hooked = atexit(remove_all) == 0;
    for (int sig : ending_signals) {
        struct sigaction now;
        if (sigaction(sig, nullptr, &now) != 0 || now.sa_sigaction == on_ending_signal) continue;
        if (now.sa_handler == SIG_IGN) continue;
        struct sigaction sa = {};
        sa.sa_sigaction = on_ending_signal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_SIGINFO | SA_RESTART;
        if (sigaction(sig, &sa, &temps.saved[sig]) != 0) temps.saved[sig] = now;
    }
}

bool remember(const std::string& path) {
    for (std::atomic<char*>& slot : temps.paths) {
        if (slot.load()) continue;
        char* copy = strdup(path.c_str());
        if (!copy) return false;
        char* none = nullptr;
        if (slot.compare_exchange_strong(none, copy)) return true;
        free(copy);
    }
    return false;
}

// The path is made absolute, so that a change of directory cannot lose the file.
int make_in(const std::string& dir, std::string* temp_path) {
    temp_path->clear();
    if (dir.empty() || dir[0] != '/') *temp_path = vfs_cwd();
    temp_path->append(dir);
    if (temp_path->back() != '/') temp_path->push_back('/');
    temp_path->append("vn-pdoc.XXXXXX");
    return mkostemp(temp_path->data(), O_CLOEXEC);
}

}  // namespace

int pdoc_temp_create(const std::string& document, std::string* temp_path) {
    guard();
    const char* tmpdir = platform_getenv("TMPDIR");
    size_t slash = document.rfind('/');
    std::string dirs[] = {tmpdir && *tmpdir ? tmpdir : "/tmp", document.substr(0, slash + 1)};
    int fd = -1;
    for (const std::string& dir : dirs)
        if ((fd = make_in(dir, temp_path)) >= 0) break;
    if (fd < 0) return -1;
    if (remember(*temp_path)) return fd;
    unlink(temp_path->c_str());
    close(fd);
    errno = EMFILE;
    return -1;
}

void pdoc_temp_remove(const std::string& temp_path) {
    unlink(temp_path.c_str());
    for (std::atomic<char*>& slot : temps.paths) {
        char* p = slot.load();
        if (p && temp_path == p && slot.compare_exchange_strong(p, nullptr)) {
            free(p);
            return;
        }
    }
}
