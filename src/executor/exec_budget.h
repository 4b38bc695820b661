// A limit on one run, for harnesses that run programs which may never end.
#pragma once
#include <cstdint>

// The run stops as after a break once max_steps more statements have started, or once max_ms
// milliseconds have passed (checked by the poll ticker, so a statement that waits ends too,
// even one that goes on after raising an error).
// Zero lifts that limit; exec_set_budget(0, 0) lifts both.
void exec_set_budget(int64_t max_steps, int32_t max_ms);
