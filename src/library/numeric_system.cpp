#include <pthread.h>
#include <unistd.h>

#include <climits>
#include <cstdint>

#include "compiler/keywords.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "runtime/errors.h"

namespace {

int32_t clamp_bytes(int64_t bytes) {
    if (bytes < 0) return 0;
    return bytes > INT32_MAX ? INT32_MAX : static_cast<int32_t>(bytes);
}

int64_t free_memory_bytes() {
    long pages = sysconf(_SC_AVPHYS_PAGES);
    long page_size = sysconf(_SC_PAGESIZE);
    if (pages < 0 || page_size < 0) return 0;
    return static_cast<int64_t>(pages) * page_size;
}

// The stack grows down: what is left lies between this frame and the lowest address of the stack.
int64_t free_stack_bytes() {
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr) != 0) return 0;
    void* low = nullptr;
    size_t size = 0;
    int rc = pthread_attr_getstack(&attr, &low, &size);
    pthread_attr_destroy(&attr);
    if (rc != 0) return 0;
    char here;
    return reinterpret_cast<intptr_t>(&here) - reinterpret_cast<intptr_t>(low);
}

// FRE(n): 0 or -3 free memory, -1 the same shifted right by 2, -2 free stack
void fn_fre(int32_t, Variant* arg, Variant* result) {
    int32_t n = value_as_int(arg);
    if (run_state) return;
    int32_t bytes = 0;
    if (n == 0 || n == -3)
        bytes = clamp_bytes(free_memory_bytes());
    else if (n == -1)
        bytes = clamp_bytes(free_memory_bytes()) >> 2;
    else if (n == -2)
        bytes = clamp_bytes(free_stack_bytes());
    value_put_int(result, bytes);
}

}  // namespace

void numeric_system_register() { builtin_add_function(BC_F_FRE, fn_fre); }
