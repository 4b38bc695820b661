/*
 * Holds the state of the compilation and the tables behind it: variables, routines, labels, nodes
 * and the current scope. Bytecode refers to variables and routines by their index here, so entries
 * are appended and not moved. bc_init must run before anything else here that uses the buffers or
 * record stores, and scan_close releases them. Names inside a routine body are looked up under a
 * path such as "A/B", built by scan_scope_push and scan_scope_pop.
 */
#include <cstdio>
#include <cstring>

#include "compiler/compiler.h"
#include "compiler/scan.h"
#include "devices/device.h"
#include "runtime/process.h"
#include "runtime/errors.h"
#include "runtime/numconv.h"
#include "runtime/recstore.h"

ScanState scan;

namespace {

// The system variables, in the order of their fixed indexes 0 to 16
struct PredefVar {
    const char* name;
    // When set, the name also answers with a '$' added: HOME and HOME$ are both index 12.
    uint8_t dollar;
};
// The position in this table is the index, so a new entry anywhere but at the end shifts those
// after it.
constexpr PredefVar PREDEF_VARS[] = {
    {"OSVER", 0},     {"OSNAME", 1},    {"VNVER", 0}, {"PI", 0},   {"XMAX", 0},    {"YMAX", 0},
    {"BPP", 0},       {"TRUE", 0},      {"FALSE", 0}, {"LINECHART", 0}, {"BARCHART", 0},
    {"CWD", 1},       {"HOME", 1},      {"COMMAND", 1}, {"X", 0},  {"Y", 0},       {"Z", 0},
};

const char* hook_section() { return scan.section; }
int hook_line() { return scan.line; }

bool is_name_char(unsigned char c) {
    // '/' is included because it joins the parts of a scoped name.
    return str_is_alnum(c) || c == '$' || c == '/' || c == '_';
}

// Index of a name in the variable table, or -1; an entry with the dollar flag also
// answers to the name followed by '$', and the earlier entry wins as in a linear scan.
int32_t var_lookup(const std::string& name) {
    int32_t found = -1;
    auto exact = scan.var_lookup.find(name);
    if (exact != scan.var_lookup.end()) found = exact->second;
    if (!name.empty() && name.back() == '$') {
        auto plain = scan.var_lookup.find(name.substr(0, name.size() - 1));
        if (plain != scan.var_lookup.end() && scan.vars[plain->second].dollar &&
            (found < 0 || plain->second < found))
            found = plain->second;
    }
    return found;
}

// Does not look for duplicates; a second entry under the same name would get an index that the
// lookup map does not hold. Callers search first.
int32_t var_add(const std::string& name, uint8_t dollar) {
    int32_t index = static_cast<int32_t>(scan.vars.size());
    scan.vars.push_back({name, dollar});
    scan.var_lookup.emplace(name, index);
    return index;
}

std::string scoped(const char* name) {
    if (scan.proc_depth > 0 && !scan.scope.empty()) return scan.scope + "/" + name;
    return name;
}

int32_t routine_lookup(const std::string& name) {
    auto it = scan.routine_lookup.find(name);
    return it == scan.routine_lookup.end() ? -1 : it->second;
}

void label_write(int32_t index, const ScanLabel* label) {
    recstore_write(scan.label_store, index, label, sizeof *label);
}

}  // namespace

const char* scan_section_name() { return scan.section; }
int scan_current_line() { return scan.line; }

namespace {
// Kept apart from scan, so the list survives scan_close and is emptied only by the next bc_init.
std::vector<ScanSource> sources;
}  // namespace

const std::vector<ScanSource>& scan_sources() { return sources; }

void scan_source_begin() {
    const char* name = process_display_name(scan.file_name);
    // An entry that starts at the current offset covers no code and is replaced. If the source
    // before it has the same name, that entry simply goes on.
    if (!sources.empty() && sources.back().from == scan.code.used) sources.pop_back();
    if (sources.empty() || sources.back().name != name) sources.push_back({scan.code.used, name});
}

void bc_init() {
    // Releases what an earlier compilation still holds before the assignment below drops its
    // handles.
    if (scan.active) scan_close();
    scan = ScanState{};
    sources.clear();
    codebuf_create(&scan.code);
    codebuf_create(&scan.data);
    scan.label_store = recstore_create("BCS-LBL.VMT");
    scan.node_store = recstore_create("BCS-STK.VMT");
    if (!scan.code.bytes || !scan.data.bytes || !scan.label_store || !scan.node_store)
        error_fatal("bc_init(): OUT OF MEMORY");
    recstore_reserve(scan.label_store, 256, sizeof(ScanLabel));
    recstore_reserve(scan.node_store, 256, sizeof(ScanNode));
    scan.vars.reserve(128);
    scan.routines.reserve(128);
    snprintf(scan.section, sizeof scan.section, "Main");
    scan.data_start = -1;
    scan.active = true;
    // Must be reset, as scan_stmt returns at once while it is set.
    compile_failed = 0;
    error_compile_section = hook_section;
    error_compile_line = hook_line;
    if (!process_state.quiet_mode) device_write_format("VMT Initialization...\n");
    // The variable table is still empty at this point, which is what gives these names the indexes
    // 0 to 16.
    for (const PredefVar& v : PREDEF_VARS) var_add(v.name, v.dollar);
}

void scan_close() {
    if (!scan.active) return;
    codebuf_destroy(&scan.code);
    codebuf_destroy(&scan.data);
    recstore_close(scan.label_store);
    recstore_close(scan.node_store);
    // Clears active and the handles, so a second call does nothing.
    scan = ScanState{};
}

// The buffer needs max + 1 bytes. Copying ends at the first character that cannot belong to a
// name, so " FOO(X)" gives "FOO"; the result may be empty.
const char* scan_name(char* buffer, const char* text, int max) {
    while (*text == ' ' || *text == '\t') ++text;
    int n = 0;
    while (n < max && text[n] && is_name_char(static_cast<unsigned char>(text[n]))) {
        buffer[n] = text[n];
        ++n;
    }
    buffer[n] = '\0';
    return buffer;
}

int32_t scan_var_index(const char* name) {
    if (scan.proc_depth > 0 && !scan.use_expr) {
        // Only the full path and the plain name are tried: inside A/B, X is sought as "A/B/X" and
        // then "X", not as "A/X".
        int32_t index = var_lookup(scoped(name));
        if (index >= 0) return index;
    }
    int32_t index = var_lookup(name);
    if (index >= 0) return index;
    unsigned char first = static_cast<unsigned char>(name[0]);
    if (!str_is_letter(first) && first != '_') {
        error_compile("Wrong variable name: %s", name);
        return -1;
    }
    // An unknown name is added without its scope, even inside a body. Its dollar flag is 0, so A
    // and A$ are separate variables.
    return var_add(name, 0);
}

int32_t scan_routine_find(const char* name) {
    if (scan.proc_depth > 0) {
        int32_t index = routine_lookup(scoped(name));
        if (index >= 0) return index;
    }
    return routine_lookup(name);
}

int32_t scan_routine_add(const char* name) {
    std::string full = scoped(name);
    int32_t index = routine_lookup(full);
    // A repeated name gets the index it already has, so registering it twice does no harm.
    if (index >= 0) return index;
    if (!str_is_letter(static_cast<unsigned char>(name[0]))) {
        error_compile("Wrong procedure/function name: %s", name);
        return -1;
    }
    index = static_cast<int32_t>(scan.routines.size());
    scan.routines.push_back({full, -1, -1, static_cast<int8_t>(scan.level), scan.block_id});
    scan.routine_lookup.emplace(full, index);
    return index;
}

int32_t scan_routine_define(const char* name) {
    int32_t index = scan_routine_find(name);
    if (index < 0) return -1;
    ScanRoutine& r = scan.routines[index];
    // Until this runs the address is -1, which scan_routine_address also returns for an unknown
    // name.
    r.ip = scan.code.used;
    r.level = static_cast<int8_t>(scan.level);
    r.block_id = scan.block_id;
    return index;
}

int32_t scan_routine_address(const char* name) {
    int32_t index = scan_routine_find(name);
    return index < 0 ? -1 : scan.routines[index].ip;
}

int32_t scan_label_find(const char* name) {
    char cut[SCAN_NAME_MAX + 1];
    scan_name(cut, name, SCAN_NAME_MAX);
    auto it = scan.label_lookup.find(cut);
    // A label is created at its first mention, so a jump may come before the definition; ip stays
    // -1 until scan_label_define. Names that agree in their first SCAN_NAME_MAX characters are the
    // same label.
    if (it != scan.label_lookup.end()) return it->second;
    ScanLabel label{};
    snprintf(label.name, sizeof label.name, "%s", cut);
    label.ip = -1;
    label.dp = -1;
    int32_t index = scan.label_count++;
    label_write(index, &label);
    scan.label_lookup.emplace(cut, index);
    scan.label_ref_line.push_back(scan.line);
    scan.label_ref_section.push_back(scan.section);
    return index;
}

void scan_label_define(int32_t index) {
    ScanLabel label;
    // The whole record is read back first, so that writing it again keeps the name.
    scan_label_read(index, &label);
    label.ip = scan.code.used;
    label.dp = scan.data.used;
    label.level = static_cast<int8_t>(scan.level);
    label.block_id = scan.block_id;
    label_write(index, &label);
}

void scan_label_read(int32_t index, ScanLabel* label) {
    recstore_read(scan.label_store, index, label, sizeof *label);
}

void scan_node_push(int32_t pos) {
    ScanNode node{};
    str_copy_cut(node.section, sizeof node.section, scan.section);
    node.pos = pos;
    node.line = scan.line;
    node.level = static_cast<int8_t>(scan.level);
    node.block_id = scan.block_id;
    recstore_write(scan.node_store, scan.node_count++, &node, sizeof node);
}

// Records the offset of the next byte, so it has to be called before the instruction it refers to
// is emitted.
void scan_node_push_here() { scan_node_push(scan.code.used); }

void scan_node_read(int32_t index, ScanNode* node) {
    recstore_read(scan.node_store, index, node, sizeof *node);
}

void scan_scope_push(const char* name) {
    if (scan.scope.empty())
        scan.scope = name;
    else
        scan.scope += std::string("/") + name;
}

void scan_scope_pop() {
    size_t slash = scan.scope.rfind('/');
    // Drops the last part: "A/B" becomes "A", and a scope without '/' becomes empty.
    scan.scope.erase(slash == std::string::npos ? 0 : slash);
}

void scan_room(CodeBuffer* buffer, int32_t bytes) {
    // Keep well ahead of the buffer's own fixed-step growth.
    if (buffer->used + bytes + 32 < buffer->capacity) return;
    // With 1000 of 1024 bytes used and 8 wanted, 1040 is over the capacity, so the buffer grows to
    // 3080.
    codebuf_resize(buffer, buffer->capacity * 2 + bytes + 1024);
}
