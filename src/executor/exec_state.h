// The executor's state: the loaded program, the instruction pointer and the runtime stack
// on which block structures and user-routine calls keep what they need to come back.
#pragma once
#include <cstdint>
#include <cstring>

#include "devices/device.h"
#include "runtime/errors.h"
#include "runtime/variant.h"

struct ProgramImage;

inline constexpr int EXEC_STACK_SLOTS = 256;  // a push succeeds while count + 1 < 256
inline constexpr uint8_t NODE_NONE = 255;      // kind reported by a pop from the empty stack
inline constexpr const char* EXEC_MODULE = "executor";  // name shown by internal-consistency errors

// Flag of a PARAM entry: the parameter is taken by reference
inline constexpr uint8_t PARAM_BYREF = 0x80;

// Argument node modes
inline constexpr uint16_t ARG_OWNED = 1;  // a value the node owns
inline constexpr uint16_t ARG_REF = 3;    // a reference to a variable or array element

// One slot of the runtime stack. The meaning of the fields depends on the kind:
//   argument (BC_VAR)      mode, p = the value or the referenced variable
//   saved slot (BC_CRV / BC_BYREF)  a = variable index, p = the pointer the slot held before
//   call frame (BC_FUNC / BC_SUB)   a = return pc, mode = argument count,
//                                    b = result variable index or -1, c = the caller's line,
//                                    p = saved result slot
//   function result (BC_RET)         p = the result (owned)
//   BC_IF        flag = a branch of the block was taken
//   BC_FOR       a = exit pc, mode = BC_TO or BC_FORIN, p = control variable, q = FOR-IN array,
//                b = pc of the limit (or array) expression, c = pc of STEP or -1 (FOR-IN: element
//                number), d = body pc, flag = the FOR-IN array is owned by the node
//   BC_WHILE / BC_REPEAT  a = exit pc, b = the line of the loop's head
//   BC_GOSUB     a = return pc, b = the caller's line
struct ExecNode {
    uint8_t kind;     // code of the structure that pushed the node
    uint8_t flag;     // see above
    uint8_t element;  // 1 when the reference held (p, q, or the BYREF slot) is an array element
    uint8_t mid_line;  // BC_FOR: the body begins inside the FOR's line, and NEXT stands on another
    uint16_t mode;
    uint16_t pad2_;
    int32_t a, b, c, d;
    Variant* p;
    Variant* q;
};

struct ExecStack {
    ExecNode* nodes;  // EXEC_STACK_SLOTS slots, null while no program is loaded
    int32_t count;    // nodes held
    int32_t element_refs;  // nodes holding a reference into array element storage
};

struct ExecState {
    ProgramImage* image;   // the loaded image, null when none
    const uint8_t* code;   // start of the code segment
    uint32_t code_size;    // length of the code segment
    uint32_t pc;           // offset of the next byte to read
    Variant** vars;        // one pointer per variable index; redirected during calls
    int32_t var_count;
    int32_t* labels;       // code address per label index
    int32_t label_count;
    int32_t data_cursor;   // next DATA constant, -1 when unknown
    int32_t poll_interval; // clock units between device polls
    int32_t poll_time;     // next clock reading at which the device is polled
    uint32_t call_count;   // user-routine calls so far; tells a handler that code ran behind it
    ExecStack stack;
};

extern ExecState exec;

// Set by the poll timer when the next device poll is due; cleared by the loop.
extern volatile int exec_poll_due;

// Code readers
inline int32_t fetch_int() {
    int32_t v;
    memcpy(&v, exec.code + exec.pc, 4);
    exec.pc += 4;
    return v;
}
inline double fetch_real() {
    double v;
    memcpy(&v, exec.code + exec.pc, 8);
    exec.pc += 8;
    return v;
}
inline int32_t peek_int(uint32_t at) {
    int32_t v;
    memcpy(&v, exec.code + at, 4);
    return v;
}
inline uint8_t peek_byte() { return exec.pc < exec.code_size ? exec.code[exec.pc] : 0; }
// A line marker's operand at pc: the current line, shown as "<n>" while tracing; returns
// the code offset after it.
inline uint32_t exec_line_marker_at(const uint8_t* code, uint32_t pc, int trace) {
    int32_t line;
    memcpy(&line, code + pc, 4);
    run_line = line;
    if (trace) device_write_format("<%d>", line);
    return pc + 4;
}
inline void exec_line_marker(int trace) { exec.pc = exec_line_marker_at(exec.code, exec.pc, trace); }
inline void jump_to_label(int32_t index) { exec.pc = static_cast<uint32_t>(exec.labels[index & 0xFFFF]); }

Variant* fetch_var_ref();
int next_is_var();
// After fetch_var_ref: the same element found again from the variable and the offsets it took,
// without evaluating anything (code may have run since and resized the arrays on the way).
Variant* refetch_last_ref();
bool last_ref_was_element();
// The way a reference was found: its variable and the element offset taken per index list.
// A handler that evaluates after taking a reference saves the path first, because the
// evaluation takes references of its own.
inline constexpr int REF_PATH_MAX = 16;
struct RefPath {
    int32_t var;                    // variable index
    int depth;                      // element offsets taken, 0 for a plain variable
    int32_t offsets[REF_PATH_MAX];  // one per index list
};
void last_ref_save(RefPath* path);
// An element of the array variable var whose indices are lone integer constants or numeric
// variables, with at the '(' after the variable; null when the general path is needed.
// Sets the last reference and *end to the code after the ')'.
Variant* ref_simple_element(int32_t var, uint32_t at, uint32_t* end);
Variant* refetch_ref(const RefPath* path);

// Variant records for slots and stack nodes, recycled instead of freed: calls need a few each.
// New and delete are inline, since every call and return takes and gives back a few.
inline constexpr int EXEC_POOL_MAX = 1024;
struct ExecValuePool {
    Variant* free[EXEC_POOL_MAX];  // released records ready for reuse, each holding a number
    int count;
};
extern ExecValuePool exec_value_pool;
inline Variant* exec_value_new() {      // the integer 0
    ExecValuePool& pool = exec_value_pool;
    if (pool.count == 0) return value_alloc();
    Variant* v = pool.free[--pool.count];
    v->type = VT_INT;
    v->konst = 0;
    v->i = 0;
    return v;
}
inline void exec_value_delete(Variant* v) {  // releases v and keeps the record for later
    ExecValuePool& pool = exec_value_pool;
    if (!v) return;
    if (pool.count == EXEC_POOL_MAX) {
        value_free(v);
        return;
    }
    if (v->type == VT_STR || v->type == VT_ARRAY) value_release(v);
    pool.free[pool.count++] = v;
}
void exec_value_pool_free();
// At least n released records ready, as n exec_value_new calls and their deletes would leave
// the pool: paths that need no records keep the memory figures of those that take them.
void exec_value_pool_reserve(int n);
int exec_value_pool_count();

// Stack. Push and pop are inline: nodes are built field by field just before a push, and an
// out-of-line block copy of such a node stalls on the stores still in flight.
void stack_overflow_raise();
void stack_underflow_raise(ExecNode* node);
// False when the node did not fit. Callers test this rather than run_state, which a break can
// set at any moment: after a push that worked, the node owns what it saved.
inline bool stack_push(const ExecNode* node) {
    ExecStack& s = exec.stack;
    if (s.count + 1 >= EXEC_STACK_SLOTS) {
        stack_overflow_raise();
        return false;
    }
    s.nodes[s.count++] = *node;
    if (node->element) ++s.element_refs;
    return true;
}
inline void stack_pop(ExecNode* node) {
    ExecStack& s = exec.stack;
    if (s.count <= 0) {
        stack_underflow_raise(node);
        return;
    }
    ExecNode& top = s.nodes[--s.count];
    if (top.element) --s.element_refs;
    if (node) *node = top;
}
inline ExecNode* stack_top() {
    ExecStack& s = exec.stack;
    return s.count > 0 ? &s.nodes[s.count - 1] : nullptr;
}
// What a node dropped from the stack still holds goes back: a saved slot its variable, an owned
// value or FOR-IN array its memory.
void stack_node_release(const ExecNode& n);
void stack_pop_free();
void stack_reset();
// False, with a run-time error, when live references point into the storage of v or of the
// arrays nested in it, so that v must not be resized or released now.
bool exec_storage_free(const Variant* v, const char* what);
// Whether ref is an element of array or of the arrays nested in it.
bool exec_value_holds(const Variant* array, const Variant* ref);

// The loop and its handlers. call_result_mode: 0 the program, 1 a FUNC called from the
// evaluator at exec.pc, EXEC_BODY_RESULT the body of such a FUNC whose call is made already.
inline constexpr int EXEC_BODY_RESULT = 2;
void exec_loop(int call_result_mode);
void exec_bad_code(uint32_t at, uint8_t code);

// Evaluator
void expr_evaluate(Variant* result);
// "operand op operand" of numbers, constants, variables and vector elements, worked out at
// once (a loop or IF condition); false, with nothing done, when expr_evaluate is needed.
bool expr_evaluate_pair(Variant* result);
// The FUNC whose BC_UDF is at exec.pc called, its result into r; exec.pc after its arguments.
void expr_call_function(Variant* r);
// The expression whose evaluation stopped at pc taken up there: r the register, the last
// pushed numbers on the work stack its operands waiting there, level the parentheses open
// at pc. exec.pc is left where the expression ends.
void expr_evaluate_from(Variant* r, uint32_t pc, int pushed, int level);
// A number pushed on the evaluator's work stack as an operand waiting there, and taken off.
void expr_work_push(const Variant* number);
void expr_work_insert(const Variant* number, int above);  // under the top `above` records
void expr_work_drop();
// The operand that starts at exec.pc and ends before its BC_POP_LEFT, where exec.pc is left.
void expr_evaluate_operand(Variant* result);
// l op r of two numbers as the evaluator works it out, into out; false when the general path
// is needed (an integer division by zero, an operator that takes no numbers).
bool expr_number_op(uint8_t op, uint8_t sub, const Variant* l, const Variant* r, Variant* out);
// left + r as the '+' operator gives it, into r; left is released.
void expr_add(Variant* left, Variant* r);
// LET var = var + operand with var a text variable (at: the code of the target): the
// operand's text is appended to var's own block. False, with nothing done, when the
// statement needs the general path.
bool let_append_text(Variant* v, uint32_t at);
bool let_prepend_text(Variant* v, uint32_t at);  // var = piece + var
// LET's store of value (taken) into the record v it found before the value was worked out.
void let_store(Variant* v, Variant* value, int is_const);
void let_append_reset();  // a new program image: forget what was learnt of the old code
void expr_work_init();
void expr_work_free();
int is_expr_terminator(uint8_t code);

// Releases only what needs releasing: numbers own nothing.
inline void value_drop(Variant* v) {
    if (v->type == VT_STR || v->type == VT_ARRAY) value_release(v);
    else {
        v->type = VT_INT;
        v->konst = 0;
        v->i = 0;
    }
}
// Moves src into dest (released first); src becomes the integer 0.
inline void value_move(Variant* dest, Variant* src) {
    if (dest->type == VT_STR || dest->type == VT_ARRAY) value_release(dest);
    *dest = *src;
    src->type = VT_INT;
    src->konst = 0;
    src->i = 0;
}
