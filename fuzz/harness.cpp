#include "harness.h"

#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "devices/device.h"
#include "devices/term.h"
#include "executor/exec_budget.h"
#include "executor/exec_state.h"
#include "executor/listing.h"
#include "front/front.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/platform.h"
#include "runtime/process.h"
#include "runtime/variant.h"

namespace {

struct HarnessState {
    bool ready;
    int home_dir;         // the folder the fuzzer was started in, for its own files
    int work_dir;         // the private folder programs run in
    char work_path[64];
    std::string text;     // harness_text's copy
};
HarnessState hs;

void discard_text(const char*) {}
void no_terminal_change() {}

// Output vanishes, input has ended, the console is a stream.
TermIo quiet_io() {
    TermIo io = {};
    io.start = [] {
        term_io.out_terminal = false;
        return false;
    };
    io.stop = [] {};
    io.out = [](const char*, size_t) {};
    io.flush = [] {};
    io.in_byte = [](int) { return TERM_IN_ENDED; };
    io.in_wait = [](int) { return true; };
    io.size = [](int*, int*) {};
    return io;
}

int remove_entry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void remove_work_folder() {
    harness_guard(false);
    nftw(hs.work_path, remove_entry, 16, FTW_DEPTH | FTW_PHYS);
}

// What a program may have changed for the next one: the environment the devices read, the
// array base, the process-wide options, the error state.
void fresh_state() {
    setenv("VNSOUND", "off", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    array_base = 0;
    process_reset();
    process_state.quiet_mode = 1;
    run_state = RS_RUNNING;
    compile_failed = 0;
    term_io = quiet_io();
    runtime_console = {discard_text, no_terminal_change, no_terminal_change};
}

// Every program starts in an empty folder but for its own source.
int remove_inside(const char* path, const struct stat*, int, struct FTW* at) {
    return at->level > 0 ? remove(path) : 0;
}

void enter_work_folder() {
    if (fchdir(hs.work_dir) != 0) abort();
    harness_guard(true);
}

void leave_work_folder() {
    harness_guard(false);
    if (fchdir(hs.home_dir) != 0) abort();
}

// The memory manager holds every block it handed out: what a compile or a run took and did
// not give back is a leak the exit report of vornrun would list.
void expect_no_leak(int64_t before) {
    int64_t after = memmgr_current_bytes();
    if (after <= before) return;
    fprintf(stderr, "harness: %lld bytes not given back\n", static_cast<long long>(after - before));
    memmgr_list_live(stderr);
    abort();
}

// A limit of the run, or the number in the variable of that name: a find that depends on where
// a loaded machine's clock stopped its run is reproduced by setting the limit lower.
int64_t limit(const char* name, int64_t standard) {
    const char* text = getenv(name);
    return text && *text ? strtoll(text, nullptr, 10) : standard;
}

}  // namespace

void harness_init() {
    if (hs.ready) return;
    hs.ready = true;
    // A sanitizer that cannot see blocks being reused cannot find a use after release.
    if (memmgr_recycles_blocks()) {
        fprintf(stderr, "harness: the memory manager recycles blocks in a sanitizer build\n");
        abort();
    }
    // Standard input is empty; standard output, where some compiler diagnostics go, is dropped
    // (the fuzzer reports on standard error).
    int null = open("/dev/null", O_RDWR);
    if (null < 0 || dup2(null, 0) < 0 || dup2(null, 1) < 0) abort();
    close(null);
    snprintf(hs.work_path, sizeof hs.work_path, "/tmp/vn-fuzz.XXXXXX");
    if (!mkdtemp(hs.work_path)) abort();
    hs.work_dir = open(hs.work_path, O_RDONLY | O_DIRECTORY);
    hs.home_dir = open(".", O_RDONLY | O_DIRECTORY);
    if (hs.work_dir < 0 || hs.home_dir < 0) abort();
    setenv("TMPDIR", hs.work_path, 1);
    atexit(remove_work_folder);
    fresh_state();
    memmgr_start();
    memmgr_hide_leaks();
}

void harness_write_file(const char* name, const void* data, size_t size) {
    int fd = openat(hs.work_dir, name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) abort();
    const char* bytes = static_cast<const char*>(data);
    for (size_t done = 0; done < size;) {
        ssize_t n = write(fd, bytes + done, size - done);
        if (n <= 0) abort();
        done += static_cast<size_t>(n);
    }
    close(fd);
}

const char* harness_work_path() { return hs.work_path; }

void harness_clear() { nftw(hs.work_path, remove_inside, 16, FTW_DEPTH | FTW_PHYS); }

const char* harness_write_source(const uint8_t* data, size_t size) {
    static const char name[] = "fuzz.bas";
    harness_clear();
    harness_write_file(name, data, size);
    return name;
}

void harness_enter() { enter_work_folder(); }
void harness_leave() { leave_work_folder(); }

void harness_compile_only(const char* source) {
    fresh_state();
    int64_t before = memmgr_current_bytes();
    enter_work_folder();
    load_source_file(source);
    if (!compile_failed && run_state == RS_RUNNING) {
        harness_guard(false);
        FILE* sink = fopen("/dev/null", "w");
        if (!sink) abort();
        listing_write(source, sink);
        fclose(sink);
        harness_guard(true);
    }
    image_unload();
    leave_work_folder();
    expect_no_leak(before);
}

void harness_run(const char* source) {
    fresh_state();
    int64_t before = memmgr_current_bytes();
    enter_work_folder();
    exec_set_budget(limit("VN_FUZZ_STEPS", HARNESS_MAX_STEPS), static_cast<int32_t>(limit("VN_FUZZ_MS", HARNESS_MAX_MS)));
    run_source_file(source);
    exec_set_budget(0, 0);
    leave_work_folder();
    expect_no_leak(before);
}

const char* harness_text(const uint8_t* data, size_t size) {
    hs.text.assign(reinterpret_cast<const char*>(data), size);
    return hs.text.c_str();
}

// Every target starts the same way.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    harness_init();
    return 0;
}
