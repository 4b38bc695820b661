#include "executor/exec_lines.h"

#include <algorithm>
#include <vector>

#include "compiler/codebuf.h"
#include "compiler/keywords.h"
#include "compiler/scan.h"
#include "devices/device.h"
#include "executor/exec_state.h"
#include "runtime/errors.h"

namespace {

struct LineMark {
    uint32_t pc;   // position of the marker
    int32_t line;  // the line it starts
};

struct ExecLines {
    std::vector<LineMark> marks;  // in code order
    std::vector<ScanSource> sources;  // where each source file's code begins, in code order
    uint32_t from, to;            // the code range of the line found last ...
    int32_t line;                 // ... and its number: loops jump within one line
    int trace;                    // TRON is in force
};
ExecLines lines;

// Run-time errors name the file of the statement that runs.
const char* running_file() { return exec.code ? exec_file_at(exec.pc) : nullptr; }

}  // namespace

void exec_lines_load() {
    lines.marks.clear();
    lines.from = lines.to = 0;
    lines.line = 0;
    lines.trace = 0;
    lines.sources = scan_sources();
    error_run_file = running_file;
    const uint8_t* code = exec.code;
    for (uint32_t pc = 0; pc < exec.code_size;) {
        if (code[pc] == BC_TLN && pc + 5 <= exec.code_size) lines.marks.push_back({pc, peek_int(pc + 1)});
        const int32_t step = bc_instr_length(code + pc);
        if (step <= 0) break;
        pc += static_cast<uint32_t>(step);
    }
}

void exec_lines_free() {
    lines.marks = std::vector<LineMark>();
    lines.sources = std::vector<ScanSource>();
}

const char* exec_file_at(uint32_t pc) {
    auto after = std::upper_bound(lines.sources.begin(), lines.sources.end(), pc,
                                  [](uint32_t at, const ScanSource& s) { return at < static_cast<uint32_t>(s.from); });
    if (after == lines.sources.begin() || lines.sources.size() < 2) return nullptr;
    return (after - 1)->name.c_str();
}

void exec_lines_trace(int on) { lines.trace = on; }

int32_t exec_line_at(uint32_t pc) {
    if (pc >= lines.from && pc < lines.to) return lines.line;
    auto after = std::upper_bound(lines.marks.begin(), lines.marks.end(), pc,
                                  [](uint32_t at, const LineMark& m) { return at < m.pc; });
    if (after == lines.marks.begin()) return 0;
    lines.from = (after - 1)->pc;
    lines.to = after == lines.marks.end() ? exec.code_size : after->pc;
    lines.line = (after - 1)->line;
    return lines.line;
}

void exec_line_jumped() {
    uint32_t pc = exec.pc;
    while (pc < exec.code_size && exec.code[pc] == BC_EOC) ++pc;
    if (pc >= exec.code_size || exec.code[pc] == BC_TLN) return;
    exec_line_resume(exec_line_at(pc));
}

void exec_line_resume(int32_t line) {
    if (line == run_line) return;
    run_line = line;
    if (lines.trace) device_write_format("<%d>", run_line);
}
