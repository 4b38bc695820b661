#include "runtime/platform.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

void write_stdout(const char* text) { fputs(text, stdout); }
void no_terminal_change() {}

int64_t monotonic_ns() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

struct PlatformState {
    int64_t clock_origin_ns;  // CLOCK_MONOTONIC when the process started
    uint64_t random_state;    // xorshift64* state, never 0
};

PlatformState ps{monotonic_ns(), 0x9E3779B97F4A7C15ULL};

}  // namespace

RuntimeConsole runtime_console = {write_stdout, no_terminal_change, no_terminal_change};

int32_t platform_clock() {
    int64_t elapsed = monotonic_ns() - ps.clock_origin_ns;
    return static_cast<int32_t>(elapsed / 1000000 * CLOCK_UNITS_PER_SECOND / 1000);
}

int64_t platform_ms() { return (monotonic_ns() - ps.clock_origin_ns) / 1000000; }

namespace {
// splitmix64 spreads nearby seeds over the whole state and never yields 0 for the xorshift.
void seed_state(uint64_t seed) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    ps.random_state = z ? z : 0x9E3779B97F4A7C15ULL;
}
}  // namespace

void platform_seed(uint32_t seed) { seed_state(seed); }

// The process clock starts at 0 in every process, so it cannot tell runs apart: the wall
// clock's nanoseconds, the process id and a count of calls can.
void platform_seed_fresh() {
    static uint64_t calls = 0;
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    uint64_t seed = static_cast<uint64_t>(ts.tv_sec) * 1000000000ULL + static_cast<uint64_t>(ts.tv_nsec);
    seed ^= static_cast<uint64_t>(getpid()) << 40;
    seed ^= ++calls * 0xD1B54A32D192ED03ULL;
    seed_state(seed);
}

int32_t platform_random() {
    uint64_t x = ps.random_state;
    x ^= x >> 12;
    x ^= x << 25;
    x ^= x >> 27;
    ps.random_state = x;
    return static_cast<int32_t>((x * 0x2545F4914F6CDD1DULL) >> 33);
}

PlatformTime platform_local_time() {
    time_t now = time(nullptr);
    tm parts{};
    localtime_r(&now, &parts);
    return PlatformTime{parts.tm_sec, parts.tm_min, parts.tm_hour, parts.tm_mday,
                        parts.tm_mon, parts.tm_year, parts.tm_wday, parts.tm_yday};
}

const char* platform_getenv(const char* name) { return getenv(name); }

// setenv keeps its own copy of the text; "NAME" without "=" removes the variable.
void platform_putenv(const char* name_eq_value) {
    const char* eq = strchr(name_eq_value, '=');
    if (!eq) {
        unsetenv(name_eq_value);
        return;
    }
    size_t n = static_cast<size_t>(eq - name_eq_value);
    if (n == 0) return;
    char name[256];
    if (n >= sizeof name) return;
    memcpy(name, name_eq_value, n);
    name[n] = 0;
    setenv(name, eq + 1, 1);
}

int platform_system(const char* command) {
    fflush(nullptr);
    runtime_console.child_begin();
    int status = system(command);
    runtime_console.child_end();
    if (status == -1) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return -1;
}

bool platform_exec_try(const char* command) {
    fflush(nullptr);
    execl("/bin/sh", "sh", "-c", command, static_cast<char*>(nullptr));
    return false;
}

std::string platform_capture(const char* command) {
    std::string output;
    fflush(nullptr);
    runtime_console.child_begin();
    FILE* pipe = popen(command, "r");
    if (pipe) {
        char chunk[4096];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
        pclose(pipe);
    }
    runtime_console.child_end();
    return output;
}

void platform_sleep_ms(int32_t ms) {
    if (ms <= 0) return;
    timespec ts{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    // A signal (the break key) ends the sleep early; the caller polls the run state.
    nanosleep(&ts, nullptr);
}
