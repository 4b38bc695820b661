/*
 * Completes the byte code after the source has been read. Pass 1 left slots for addresses it could
 * not know; node_walk loads the block nodes, pairs structure words by level and overwrites the
 * slots in place, so no position moves. The first error ends the walk. scan_pass2 fixes the start
 * of the DATA area before the walk and appends the constants after it, and scan_make_image then
 * needs that start and the label addresses to build the program image.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "compiler/compiler.h"
#include "compiler/image.h"
#include "compiler/keywords.h"
#include "compiler/scan.h"
#include "devices/device.h"
#include "runtime/process.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"

namespace {

constexpr int LEVELS = 256;  // a node's level is one byte

// Pass 2 working set: the nodes read back once, each node's partner, and the positions of
// the TO and IN codes, so that matching stays linear on long programs.
struct Pass2 {
    std::vector<ScanNode> nodes;   // all block nodes in push order
    std::vector<uint8_t> codes;    // code byte at each node's position
    std::vector<int32_t> partner;  // node index of the partner, -1 when none
    std::vector<int32_t> to_positions;     // every BC_TO instruction, ascending
    std::vector<int32_t> forin_positions;  // every BC_FORIN instruction, ascending
};

// The cast brings a level stored as a negative byte back to 0..255: -126 becomes 130, a valid
// table column.
int level_slot(int8_t level) { return static_cast<uint8_t>(level); }

uint8_t* code_at(int32_t pos) { return scan.code.bytes + pos; }

void put_slot(int32_t pos, uint32_t value) { bc_write_u32(code_at(pos), value); }

// Which codes a structure word looks for, forward or backward, on its own level
struct PartnerRule {
    int code;
    bool forward;
    int wanted[3];
};
// IF and ELIF take the nearest of three words, so a block forms a chain from IF through ELIF and
// ELSE to ENDIF, and ENDIF leads back to IF. BC_RET has no rule, as only FUNC and SUB look for it.
constexpr PartnerRule PARTNER_RULES[] = {
    {BC_IF, true, {BC_ENDIF, BC_ELSE, BC_ELIF}},   {BC_ELIF, true, {BC_ENDIF, BC_ELSE, BC_ELIF}},
    {BC_ELSE, true, {BC_ENDIF, -1, -1}},           {BC_FOR, true, {BC_NEXT, -1, -1}},
    {BC_WHILE, true, {BC_WEND, -1, -1}},           {BC_REPEAT, true, {BC_UNTIL, -1, -1}},
    {BC_FUNC, true, {BC_RET, -1, -1}},             {BC_SUB, true, {BC_RET, -1, -1}},
    {BC_ENDIF, false, {BC_IF, -1, -1}},            {BC_NEXT, false, {BC_FOR, -1, -1}},
    {BC_WEND, false, {BC_WHILE, -1, -1}},          {BC_UNTIL, false, {BC_REPEAT, -1, -1}},
};

const PartnerRule* rule_of(int code) {
    for (const PartnerRule& r : PARTNER_RULES)
        if (r.code == code) return &r;
    return nullptr;
}

// A row of the nearest-node table for each code some rule looks for; -1 for the others
struct WantedRows {
    int8_t row[256];
    int count;
};

// Rows are handed out in order of first appearance and repeats reuse them: the IF rule gives ENDIF
// row 0, ELSE row 1 and ELIF row 2, the ELIF rule adds none, and NEXT gets row 3.
constexpr WantedRows wanted_rows() {
    WantedRows w{};
    for (int8_t& r : w.row) r = -1;
    for (const PartnerRule& rule : PARTNER_RULES)
        for (int c : rule.wanted)
            if (c >= 0 && w.row[c] < 0) w.row[c] = static_cast<int8_t>(w.count++);
    return w;
}
constexpr WantedRows WANTED = wanted_rows();

// One sweep each way with a table of the nearest node per (wanted code, level)
void find_partners(Pass2& w) {
    size_t n = w.nodes.size();
    w.partner.assign(n, -1);
    // One entry per row and level: ELSE in row 1 on level 3 is at 1 * 256 + 3 = 259.
    std::vector<int32_t> nearest(WANTED.count * LEVELS);
    for (int forward = 1; forward >= 0; --forward) {
        std::fill(nearest.begin(), nearest.end(), -1);
        for (size_t k = 0; k < n; ++k) {
            // The forward sweep runs from the last node to the first, so the table holds nodes
            // after i; the other sweep runs upwards and holds those before it.
            size_t i = forward ? n - 1 - k : k;
            int slot = level_slot(w.nodes[i].level);
            const PartnerRule* rule = rule_of(w.codes[i]);
            if (rule && rule->forward == static_cast<bool>(forward)) {
                int32_t best = -1;
                for (int want : rule->wanted) {
                    if (want < 0) continue;
                    int32_t j = nearest[WANTED.row[want] * LEVELS + slot];
                    // Nearest means the smallest index ahead or the largest behind. For IF, ELIF,
                    // ENDIF at nodes 0, 1, 2 on one level, IF gets 1 and ELIF gets 2.
                    if (j >= 0 && (best < 0 || (forward ? j < best : j > best))) best = j;
                }
                w.partner[i] = best;
            }
            // A node enters the table after its own search; otherwise an ELIF, which also looks
            // for ELIF, would find itself.
            if (int row = WANTED.row[w.codes[i]]; row >= 0) nearest[row * LEVELS + slot] = static_cast<int32_t>(i);
        }
    }
}

void collect_form_codes(Pass2& w) {
    // Going by instruction length skips operand bytes that happen to equal a code, and yields the
    // ascending order that the binary search needs.
    for (int32_t pos = 0; pos < scan.code.used; pos += bc_instr_length(code_at(pos))) {
        if (*code_at(pos) == BC_TO) w.to_positions.push_back(pos);
        if (*code_at(pos) == BC_FORIN) w.forin_positions.push_back(pos);
    }
}

int32_t first_at_or_after(const std::vector<int32_t>& positions, int32_t pos) {
    auto it = std::lower_bound(positions.begin(), positions.end(), pos);
    return it == positions.end() ? -1 : *it;
}

struct MissingPartner {
    int code;
    const char* message;
};

MissingPartner missing_of(int code) {
    switch (code) {
    case BC_IF:
    case BC_ELIF:
        return {BC_ENDIF, "IF: Missing ELIF/ELSE/ENDIF on the same level"};
    case BC_ELSE:
        return {BC_ENDIF, "(ELSE) IF: Missing ENDIF on the same level"};
    case BC_ENDIF:
        return {BC_IF, "ENDIF: Missing IF on the same level"};
    case BC_FOR:
        return {BC_NEXT, "FOR: Missing NEXT on the same level"};
    case BC_NEXT:
        return {BC_FOR, "NEXT: Missing FOR on the same level"};
    case BC_WHILE:
        return {BC_WEND, "WHILE: Missing WEND on the same level"};
    case BC_WEND:
        return {BC_WHILE, "WEND: Missing WHILE on the same level"};
    case BC_REPEAT:
        return {BC_UNTIL, "REPEAT: Missing UNTIL on the same level"};
    case BC_UNTIL:
        return {BC_REPEAT, "UNTIL: Missing REPEAT on the same level"};
    }
    // FUNC and SUB end up here.
    return {BC_RET, "SUB/FUNC: Missing END on the same level"};
}

// FOR's form: the TO or IN code that comes first must stand before the matching NEXT.
bool check_for_form(const Pass2& w, const ScanNode& node, int32_t next_pos) {
    // The search starts behind the FOR instruction: one code byte and two slots of four bytes.
    int32_t to = first_at_or_after(w.to_positions, node.pos + 9);
    int32_t in = first_at_or_after(w.forin_positions, node.pos + 9);
    bool in_form = in >= 0 && (to < 0 || in < to);
    int32_t form = in_form ? in : to;
    // With TO at 80 and NEXT at 60, the TO belongs to later code and this FOR has none. If neither
    // code is found, form is -1 and TO is reported missing.
    if (form >= 0 && next_pos >= form) return true;
    error_compile(in_form ? "FOR: Missing IN" : "FOR: Missing TO");
    return false;
}

bool patch_call(const ScanNode& node) {
    // The slot holds a routine index until it is overwritten below, so a call may be patched only
    // once; a second time the address would be read as an index.
    uint32_t index = bc_read_u32(code_at(node.pos + 1));
    if (index >= scan.routines.size()) return false;
    const ScanRoutine& r = scan.routines[index];
    if (r.ip < 0) {
        error_compile("Undefined SUB/FUNC: %s", r.name.c_str());
        return false;
    }
    put_slot(node.pos + 1, static_cast<uint32_t>(r.ip + 7));
    put_slot(node.pos + 5, static_cast<uint32_t>(r.result_var));
    return true;
}

void patch_goto(const ScanNode& node) {
    ScanLabel label;
    scan_label_read(static_cast<int32_t>(bc_read_u32(code_at(node.pos + 1))), &label);
    put_slot(node.pos + 1, static_cast<uint32_t>(label.ip));
    // The byte tells how many levels the jump leaves: from level 3 to a label on level 1 it is 2,
    // and 0 if the label is deeper.
    int drop = label.level > node.level ? 0 : node.level - label.level;
    *code_at(node.pos + 5) = static_cast<uint8_t>(drop);
}

void patch_restore(const ScanNode& node) {
    uint32_t index = bc_read_u32(code_at(node.pos + 1));
    int32_t dp = 0;
    // UINT32_MAX stands for no label and leads to the first constant. Label offsets count from the
    // start of the DATA buffer, so with data_start 500 an offset of 12 becomes 512.
    if (index != UINT32_MAX) {
        ScanLabel label;
        scan_label_read(static_cast<int32_t>(index), &label);
        dp = label.dp;
    }
    put_slot(node.pos + 1, static_cast<uint32_t>(dp + scan.data_start));
}

void patch_on_jump(const ScanNode& node) {
    int count = *code_at(node.pos + 10);
    int32_t labels = node.pos + 11;
    // The search must start past the label table, whose bytes are not instructions. With 3 labels
    // the table fills offsets 11 to 22 and the search begins at 23.
    put_slot(node.pos + 1, static_cast<uint32_t>(scan_stmt_end(labels + 4 * count)));
    for (int k = 0; k < count; ++k) {
        ScanLabel label;
        scan_label_read(static_cast<int32_t>(bc_read_u32(code_at(labels + 4 * k))), &label);
        put_slot(labels + 4 * k, static_cast<uint32_t>(label.ip));
    }
}

// Fills the slots of one node; false after an error.
bool patch_node(const Pass2& w, int32_t i) {
    const ScanNode& node = w.nodes[i];
    int code = w.codes[i];
    switch (code) {
    case BC_UDF:
    case BC_UDP:
        return patch_call(node);
    case BC_GOTO:
        return patch_goto(node), true;
    case BC_RESTORE:
        return patch_restore(node), true;
    case BC_ONJMP:
        return patch_on_jump(node), true;
    case BC_USE:
        put_slot(node.pos + 1, static_cast<uint32_t>(node.pos + 9));
        put_slot(node.pos + 5, static_cast<uint32_t>(scan_stmt_end(node.pos + 9)));
        return true;
    case BC_RET:
        return true;
    // These two skip the default branch because their slot lies in front of the word, not behind
    // it.
    case BC_FUNC:
    case BC_SUB:
        break;
    default:
        // The first slot of a block word gets the end of its own statement; the second gets the
        // partner's position further down.
        put_slot(node.pos + 1, static_cast<uint32_t>(scan_stmt_end(node.pos + 9)));
    }
    int32_t j = w.partner[i];
    if (j < 0) {
        MissingPartner missing = missing_of(code);
        error_compile("%s", missing.message);
        scan_dump(i, missing.code, node.level);
        return false;
    }
    int32_t partner_pos = w.nodes[j].pos;
    if (code == BC_FUNC || code == BC_SUB) {
        // The slot before the routine gets the position one byte past its BC_RET.
        put_slot(node.pos - 5, static_cast<uint32_t>(partner_pos + 1));
        return true;
    }
    put_slot(node.pos + 5, static_cast<uint32_t>(partner_pos));
    return code != BC_FOR || check_for_form(w, node, partner_pos);
}

void node_walk() {
    Pass2 w;
    int32_t n = scan.node_count;
    w.nodes.resize(n);
    w.codes.resize(n);
    for (int32_t i = 0; i < n; ++i) {
        scan_node_read(i, &w.nodes[i]);
        // The codes are kept so that matching need not go back to the byte code for each node.
        w.codes[i] = *code_at(w.nodes[i].pos);
    }
    find_partners(w);
    collect_form_codes(w);
    if (!process_state.quiet_mode) device_write_format("\rPASS2: Node %d/%d", 0, n);
    for (int32_t i = 0; i < n; ++i) {
        if (!process_state.quiet_mode && i % 32 == 0) device_write_format("\rPASS2: Node %d/%d", i, n);
        // Line and section are set back to the node's source, so that an error raised while
        // patching names the right place.
        scan.line = w.nodes[i].line;
        str_copy_cut(scan.section, sizeof scan.section, w.nodes[i].section);
        if (!patch_node(w, i)) return;
    }
    if (!process_state.quiet_mode) device_write_format("\rPASS2: Node %d/%d\n", n, n);
}

void emit_byte(CodeBuffer* buffer, int b) {
    scan_room(buffer, 2);
    codebuf_put_byte(buffer, static_cast<uint8_t>(b));
}

}  // namespace

// pos must be the start of an instruction, as the search steps by length. A negative start or one
// past the end gives -1.
int32_t scan_code_find(int32_t pos, int code) {
    while (pos >= 0 && pos < scan.code.used) {
        if (*code_at(pos) == code) return pos;
        pos += bc_instr_length(code_at(pos));
    }
    return -1;
}

int32_t scan_stmt_end(int32_t pos) {
    while (pos < scan.code.used) {
        int code = *code_at(pos);
        if (code == BC_EOC || code == BC_TLN) return pos;
        pos += bc_instr_length(code_at(pos));
    }
    // Code without a closing end-of-command or line code ends at the buffer's end.
    return scan.code.used;
}

// Each call reads the following nodes one by one, so calling this for every node would take
// quadratic time; find_partners avoids that.
int32_t scan_node_next(int32_t index, int code, int level) {
    for (int32_t i = index + 1; i < scan.node_count; ++i) {
        ScanNode node;
        scan_node_read(i, &node);
        if (node.level == level && *code_at(node.pos) == code) return node.pos;
    }
    return -1;
}

int32_t scan_node_prev(int32_t index, int code, int level) {
    for (int32_t i = index - 1; i >= 0; --i) {
        ScanNode node;
        scan_node_read(i, &node);
        if (node.level == level && *code_at(node.pos) == code) return node.pos;
    }
    return -1;
}

void scan_pass2() {
    if (!process_state.quiet_mode) device_write_format("PASS2...");
    if (scan.proc_depth != 0) {
        error_compile("SUB/FUNC: Missing END");
    } else {
        // BC_STOP separates the program from the constants and has to be in place before
        // data_start is taken, or the DATA addresses would be off by its length.
        emit_byte(&scan.code, BC_STOP);
        scan.data_start = scan.code.used;
        node_walk();
    }
    // Open loops are reported only if nothing failed before, so the first error stands.
    if (scan.level != 0 && !compile_failed) error_compile("%d loop(s) remains open", scan.level);
    if (scan.data.used > 0) {
        scan_room(&scan.code, scan.data.used);
        // The constants land exactly at data_start, because patching has not changed the size of
        // the code. Appending them after the walk also keeps them from being read as instructions.
        codebuf_put_bytes(&scan.code, scan.data.bytes, scan.data.used);
    }
}

void scan_check_labels() {
    for (int32_t i = 0; i < scan.label_count; ++i) {
        ScanLabel label;
        scan_label_read(i, &label);
        // An address of -1 marks a label that was referred to but not defined. The error carries
        // the line and section of the reference, and only the first such label is reported.
        if (label.ip != -1) continue;
        scan.line = scan.label_ref_line[i];
        str_copy_cut(scan.section, sizeof scan.section, scan.label_ref_section[i].c_str());
        error_compile("Label [%s] is not defined", label.name);
        return;
    }
}

ProgramImage* scan_make_image() {
    if (!process_state.quiet_mode) device_write_format("Creating byte-code...\n");
    std::vector<int32_t> addresses(scan.label_count);
    for (int32_t i = 0; i < scan.label_count; ++i) {
        ScanLabel label;
        scan_label_read(i, &label);
        addresses[i] = label.ip;
    }
    // A negative data_start means that it was not set; the DATA area then begins at the end of the
    // code and is empty.
    int32_t data_start = scan.data_start < 0 ? scan.code.used : scan.data_start;
    int32_t variables = static_cast<int32_t>(scan.vars.size());
    ProgramImage* image = image_build(&scan.code, addresses.data(), scan.label_count, variables, data_start);
    if (!process_state.quiet_mode) {
        device_write_format("Variables  %d\n", variables);
        device_write_format("Labels     %d\n", scan.label_count);
        device_write_format("Proc/Func  %d\n", static_cast<int>(scan.routines.size()));
        device_write_format("Code size  %d\n", scan.code.used);
        device_write_format("\n");
    }
    return image;
}
