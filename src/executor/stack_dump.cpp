// STKDUMP, RTE and LOGPRINT: the procedures that report on or end the run itself.
#include "compiler/keywords.h"
#include "devices/device.h"
#include "executor/args.h"
#include "executor/builtin.h"
#include "executor/builtin_registry.h"
#include "executor/exec_handlers.h"
#include "executor/exec_state.h"
#include "executor/print_out.h"
#include "runtime/errors.h"

// Empties the executor stack while printing it, top node first, so the run cannot carry on from it
// afterwards. Nodes whose kind has no keyword name are removed without output.
void stack_dump() {
    for (;;) {
        ExecNode* top = stack_top();
        if (!top) {
            stack_pop(nullptr);
            return;
        }
        char name[32];
        if (keyword_name(top->kind, name)) {
            device_write_format("\t%s", name);
            if (top->kind == BC_GOSUB) {
                uint32_t at = static_cast<uint32_t>(top->a);
                device_write_format(" RIP: %d", top->a);
                // A line marker is a code byte and a four-byte integer, hence the 5. The low 16
                // bits less one are printed, so a stored 12 shows as LI 11.
                if (at + 5 <= exec.code_size && exec.code[at] == BC_TLN)
                    device_write_format(" = LI %d", (peek_int(at + 1) & 0xFFFF) - 1);
            }
            device_write("\n");
        }
        stack_pop_free();
    }
}

namespace {
// STKDUMP
void proc_stkdump(int32_t) {
    device_write("\nSTKDUMP:\n");
    stack_dump();
    // Set after the dump, so it replaces any state the emptying of the stack left behind.
    run_state = RS_STOPPED;
}

// RTE items: the program's own run-time error
void proc_rte(int32_t) {
    const PrintTarget console{0, nullptr};
    device_write_format("\n\aERROR AT %d: ", run_line);
    // Holds the separator just passed, or 0 after an item; a list ending in one, such as a final
    // ';', suppresses the closing newline.
    int last_sep = 0;
    for (;;) {
        uint8_t c = peek_byte();
        if (c == BC_EOC || c == BC_TLN || exec.pc >= exec.code_size) break;
        if (c == BC_SEP) {
            last_sep = exec.code[exec.pc + 1];
            exec.pc += 2;
            if (last_sep == ',') print_text("\t", OUT_CONSOLE, console);
            continue;
        }
        last_sep = 0;
        const uint32_t before = exec.pc;
        Variant v;
        expr_evaluate(&v);
        if (run_state == 0 && !arg_stuck(before)) print_value(&v, OUT_CONSOLE, console);
        // Dropped before the state is tested, so the value is released on the error path too.
        value_drop(&v);
        if (run_state) return;
    }
    if (!last_sep) device_write("\n");
    // Set only once the items are printed, because the loop returns as soon as run_state is
    // nonzero.
    run_state = RS_RTE;
}

// LOGPRINT items
void proc_logprint(int32_t) { stmt_print(OUT_LOG); }
}  // namespace

void exec_builtins_register() {
    builtin_add_procedure(BC_P_STKDUMP, proc_stkdump);
    builtin_add_procedure(BC_P_RTE, proc_rte);
    builtin_add_procedure(BC_P_LOGPRINT, proc_logprint);
}
