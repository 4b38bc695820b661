#include "executor/exec_lines.h"

#include <algorithm>
#include <vector>

#include "compiler/codebuf.h"
#include "compiler/scan.h"
#include "devices/device.h"

namespace {

struct LineMark {
    uint32_t pc;   // position of the marker
    int32_t line;  // the line it starts
};

struct ExecLines {
    std::vector<LineMark> marks;      // in code order
    std::vector<uint8_t> starts;      // the bits of exec_line_starts
    std::vector<ScanSource> sources;  // where each source file's code begins, in code order
    int trace;                        // TRON is in force
};
ExecLines lines;

// Run-time errors name the file of the statement that runs.
const char* running_file() { return exec.code ? exec_file_at(exec.pc) : nullptr; }

}  // namespace

ExecLineRange exec_line_range;
const uint8_t* exec_line_starts = nullptr;
uint32_t exec_line_starts_end = 0;

void exec_lines_load() {
    lines.marks.clear();
    exec_line_range = ExecLineRange{};
    lines.trace = 0;
    lines.sources = scan_sources();
    error_run_file = running_file;
    lines.starts.assign(exec.code_size / 8 + 1, 0);
    exec_line_starts = lines.starts.data();
    exec_line_starts_end = exec.code_size;
    const uint8_t* code = exec.code;
    for (uint32_t pc = 0; pc < exec.code_size;) {
        if (code[pc] == BC_TLN && pc + 5 <= exec.code_size) {
            lines.marks.push_back({pc, peek_int(pc + 1)});
            lines.starts[(pc + 5) >> 3] |= static_cast<uint8_t>(1u << ((pc + 5) & 7));
        }
        const int32_t step = bc_instr_length(code + pc);
        if (step <= 0) break;
        pc += static_cast<uint32_t>(step);
    }
}

void exec_lines_free() {
    lines.marks = std::vector<LineMark>();
    lines.starts = std::vector<uint8_t>();
    exec_line_starts = nullptr;
    exec_line_starts_end = 0;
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
    ExecLineRange& r = exec_line_range;
    if (pc >= r.from && pc < r.to) return r.line;
    auto after = std::upper_bound(lines.marks.begin(), lines.marks.end(), pc,
                                  [](uint32_t at, const LineMark& m) { return at < m.pc; });
    if (after == lines.marks.begin()) return 0;
    r.from = (after - 1)->pc;
    r.to = after == lines.marks.end() ? exec.code_size : after->pc;
    r.line = (after - 1)->line;
    return r.line;
}

void exec_line_landed(uint32_t pc) { exec_line_resume(exec_line_at(pc)); }

void exec_line_set(int32_t line) {
    run_line = line;
    if (lines.trace) device_write_format("<%d>", run_line);
}
