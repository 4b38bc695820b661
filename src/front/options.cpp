#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "devices/device.h"
#include "executor/listing.h"
#include "front/front.h"
#include "front/help.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/process.h"

namespace {

constexpr size_t NAME_CAPACITY = 1024;

struct FrontState {
    char source_name[NAME_CAPACITY];  // the file to compile; after start-up without its directory
    char start_dir[NAME_CAPACITY];    // the current directory at start, restored at the end
    bool options_ended;               // an argument beginning "--" was seen
    bool have_source;                 // a source file was named
};

FrontState front;

void temp_remove() {
    if (process_state.stdin_copy[0]) {
        unlink(process_state.stdin_copy);
        process_state.stdin_copy[0] = 0;
    }
}

}  // namespace

void front_before_exec() { temp_remove(); }

namespace {
// A signal that ends the process still removes the private copy of standard input; the device
// layer's own handlers pass these signals on to this one.
void temp_remove_on_signal(int sig) {
    if (process_state.stdin_copy[0]) unlink(process_state.stdin_copy);
    signal(sig, SIG_DFL);
    raise(sig);
}

void temp_guard_signals() {
    static const int ending[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGPIPE, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
    for (int sig : ending) {
        struct sigaction sa = {}, old;
        sa.sa_handler = temp_remove_on_signal;
        sigemptyset(&sa.sa_mask);
        if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        sigaction(sig, &sa, nullptr);
    }
}

void system_error(int error_number) {
    fprintf(stderr, "vornrun: %s\n", strerror(error_number));
}

// Sets errno when the file cannot be read as a source file.
bool file_readable(const char* name) {
    int fd = open(name, O_RDONLY);
    if (fd < 0) return false;
    struct stat info;
    bool is_dir = fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    close(fd);
    if (is_dir) errno = EISDIR;
    return !is_dir;
}

void args_append(const char* word) {
    size_t used = strlen(process_state.program_args);
    size_t room = sizeof(process_state.program_args) - 1 - used;
    if (used > 0 && room > 0) {
        process_state.program_args[used++] = ' ';
        room--;
    }
    size_t n = strlen(word);
    if (n > room) n = room;
    memcpy(process_state.program_args + used, word, n);
    process_state.program_args[used + n] = 0;
}

// Resolves the named source file (".bas" is tried when the name does not exist); 0 or an exit code.
int source_resolve(const char* word) {
    size_t n = strlen(word);
    if (n + 1 > NAME_CAPACITY) {
        system_error(ENAMETOOLONG);
        return 255;
    }
    memcpy(front.source_name, word, n + 1);
    if (access(front.source_name, F_OK) != 0) {
        if (n + 5 > NAME_CAPACITY) {
            system_error(ENAMETOOLONG);
            return 255;
        }
        memcpy(front.source_name + n, ".bas", 5);
    }
    if (!file_readable(front.source_name)) {
        system_error(errno);
        return 255;
    }
    front.have_source = true;
    return 0;
}

// One option word; 0 to go on, or the exit code that ends the process.
int option_apply(const char* word) {
    switch (word[1]) {
    case '-':
        front.options_ended = true;
        return 0;
    case 'g':
        process_state.want_graphics = 2;
        return 0;
    case 'q':
        process_state.quiet_mode = 1;
        return 0;
    case 's':
        process_state.listing_requested++;
        return 0;
    case 'm':
        printf("\n\a* Modules are supported only on Linux platform\n\n");
        return 0;
    case 'x':
        setenv("VNGRAF", word + 2, 1);
        return 0;
    case 'p':
        if (strcmp(word, "-pkw") == 0) {
            keyword_list();
            fflush(stdout);
            exit(1);
        }
        return 0;
    case 'h':
        return help_show(word);
    default:
        fprintf(stderr, "unknown option: %s\n", word);
        return 255;
    }
}

int options_scan(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        const char* word = argv[i];
        if (word[0] == '-' && !front.options_ended) {
            int code = option_apply(word);
            if (code) return code;
        } else if (!front.have_source && !front.options_ended) {
            int code = source_resolve(word);
            if (code) return code;
        } else {
            args_append(word);
        }
    }
    return 0;
}

void banner_print() {
    printf("Vornic version %s, use -h for help\n", VN_VERSION_TEXT);
    if (front.have_source)
        printf("%s\n\n", VN_WEB_ADDRESS);
    else
        printf("\nPress CTRL+Z to run.\n\n* READY *\n\n");
    fflush(stdout);
}

// Creates the private file under $TMPDIR (else /tmp); the descriptor, or -1.
int temp_create() {
    const char* dir = getenv("TMPDIR");
    if (!dir || !*dir) dir = "/tmp";
    int n = snprintf(process_state.stdin_copy, sizeof process_state.stdin_copy, "%s/vornrun.tmp.XXXXXX", dir);
    if (n < 0 || (size_t)n >= NAME_CAPACITY) snprintf(process_state.stdin_copy, sizeof process_state.stdin_copy, "/tmp/vornrun.tmp.XXXXXX");
    int fd = mkstemp(process_state.stdin_copy);
    if (fd < 0) process_state.stdin_copy[0] = 0;
    return fd;
}

// The program text comes from standard input: it is copied into the private file,
// which is removed again however the process ends.
void stdin_take() {
    atexit(temp_remove);
    int fd = temp_create();
    if (fd >= 0) temp_guard_signals();
    if (fd < 0) {
        system_error(errno);
        snprintf(front.source_name, NAME_CAPACITY, "vornrun.tmp");
        return;
    }
    char block[4096];
    ssize_t got;
    while ((got = read(STDIN_FILENO, block, sizeof block)) != 0) {
        if (got < 0) {
            if (errno == EINTR) continue;
            system_error(errno);  // what was read so far is still compiled
            break;
        }
        for (ssize_t done = 0; done < got;) {
            ssize_t put = write(fd, block + done, (size_t)(got - done));
            if (put < 0) {
                if (errno == EINTR) continue;
                system_error(errno);
                got = -1;
                break;
            }
            done += put;
        }
        if (got < 0) break;
    }
    close(fd);
    snprintf(front.source_name, NAME_CAPACITY, "%s", process_state.stdin_copy);
}

// Makes the source file's folder current and keeps only the base name; 0 or an exit code.
int source_enter_dir() {
    char* name = front.source_name;
    char* slash = strrchr(name, '/');
    if (!slash) return 0;
    bool absolute = name[0] == '/' || (strlen(name) > 2 && name[1] == ':');
    *slash = 0;
    char dir[NAME_CAPACITY * 2 + 2];
    if (absolute || !front.start_dir[0])  // without a known start folder, relative to wherever we are
        snprintf(dir, sizeof dir, "%s", name[0] ? name : "/");
    else
        snprintf(dir, sizeof dir, "%s/%s", front.start_dir, name);
    if (chdir(dir) != 0) {
        system_error(errno);
        return 255;
    }
    memmove(name, slash + 1, strlen(slash + 1) + 1);
    return 0;
}

int listing_mode() {
    load_source_file(front.source_name);
    if (compile_failed || run_state == RS_NO_IMAGE) return 1;
    memmgr_hide_leaks();
    listing_write(front.source_name, stdout);
    fflush(stdout);
    return 0;
}

}  // namespace

// A run whose output could not be written is no success, whatever it returned. A reader that
// went away (the pipe signal is caught while files are open) ends the run quietly, as it ends
// a filter.
static int output_checked(int code) {
    int error = device_output_error();
    if (!error) return code;
    if (error != EPIPE) fprintf(stderr, "vornrun: standard output: %s\n", strerror(error));
    return 1;
}

int front_main(int argc, char** argv) {
    device_attach_runtime();
    run_cycle_register();
    int code = options_scan(argc, argv);
    if (code) return code;
    if (!process_state.quiet_mode) banner_print();
    if (!getcwd(front.start_dir, NAME_CAPACITY)) front.start_dir[0] = 0;
    if (!front.have_source) {
        stdin_take();
    } else {
        code = source_enter_dir();
        if (code) return code;
    }
    memmgr_start();
    if (process_state.listing_requested) {
        code = listing_mode();
        if (code) return output_checked(code);
    } else {
        run_source_file(front.source_name);
    }
    temp_remove();
    if (front.start_dir[0] && chdir(front.start_dir) != 0) system_error(errno);
    if (compile_failed || (run_state != 0 && run_state != -1)) return output_checked(1);
    return output_checked(process_state.exit_value);
}
