/*
 * Reads text from the console, a file channel or a string and turns it into values for variables.
 * stmt_input first parses the source or the prompt, then collects the targets in an argument
 * table, and only then reads a text and lets distribute cut it up over that table. A console entry
 * that does not fit the list is asked for again with the same table. LINE INPUT skips the
 * splitting and reads straight into the variable's own buffer. Errors travel through run_state, so
 * it is tested after calls that can fail, before their results are used.
 */
#include <cstring>
#include <string>

#include "compiler/keywords.h"
#include "devices/device.h"
#include "executor/args.h"
#include "executor/exec_handlers.h"
#include "executor/exec_state.h"
#include "executor/print_out.h"
#include "runtime/errors.h"
#include "runtime/memmgr.h"
#include "runtime/numconv.h"

namespace {
constexpr int LINE_SIZE = 1024;  // console line: at most 1023 characters

// Where the text of one INPUT statement comes from.
struct InputSource {
    // OUT_CONSOLE, OUT_FILE or OUT_STRING; file has a meaning only for OUT_FILE.
    int kind;
    int32_t file;
    std::string text;  // OUT_STRING: the source text
};

// Prefers the channel's own line reader and otherwise collects bytes up to a newline. End of data
// is not a failure here: what was gathered, possibly nothing, is returned with true.
bool read_file_line(int32_t file, std::string* out) {
    if (file_channel.read_line) return file_channel.read_line(file, out) && run_state == 0;
    out->clear();
    bool quoted = false;
    for (;;) {
        int c = file_channel.read_byte ? file_channel.read_byte(file) : -1;
        if (c < 0 || run_state) break;
        if (c == '\n' && !quoted) break;
        if (c == '\r') continue;
        // A newline between quotes belongs to the text, so a quoted field can span lines; an
        // unclosed quote reads on to the end of the data. The quotes themselves stay in the text
        // because distribute needs them to ignore delimiters inside them.
        if (c == '"') quoted = !quoted;
        out->push_back(static_cast<char>(c));
    }
    return run_state == 0;
}

bool read_text(const InputSource& src, const std::string& prompt, std::string* out) {
    if (src.kind == OUT_STRING) {
        *out = src.text;
        return true;
    }
    if (src.kind == OUT_FILE) return read_file_line(src.file, out);
    // Printed on each call, so the prompt appears again after a REDO.
    if (!prompt.empty()) print_text(prompt.c_str(), OUT_CONSOLE, PrintTarget{0, nullptr});
    char line[LINE_SIZE];
    if (!console_read_line(line, LINE_SIZE)) return false;
    *out = line;
    return true;
}

// The text of an entry used as a delimiter.
std::string entry_text(const Variant* v) {
    char buffer[REAL_TEXT_SIZE];
    if (v->type == VT_STR) return v->s ? v->s : "";
    if (v->type == VT_INT) return l2s(v->i, buffer);
    if (v->type == VT_REAL) {
        real_to_text(v->r, buffer);
        return buffer;
    }
    // Other types, arrays among them, count as empty text.
    return "";
}

// Whether the array entry e may be given a value: no element of it is in use by a BYREF
// parameter or is a later entry of the same list, whose reference its release would leave
// pointing at nothing.
bool array_entry_free(const ArgEntry* table, int count, int e) {
    const Variant* array = table[e].var;
    if (!exec_storage_free(array, "INPUT")) return false;
    for (int j = e + 1; j < count; ++j) {
        if (!(table[j].owned & 1) && exec_value_holds(array, table[j].var)) {
            error_runtime("INPUT: an element of this array is in the same list");
            return false;
        }
    }
    return true;
}

// Shares the text out over the table's variables; returns true when a REDO is wanted.
bool distribute(ArgEntry* table, int count, const std::string& text) {
    const char* cursor = text.c_str();
    bool ran_out = false;
    int empties = 0;
    for (int e = 0; e < count && run_state == 0; ++e) {
        ArgEntry& en = table[e];
        // Variables left over once the text is used up become empty text, and counting them is
        // what later asks for a REDO. Delimiter entries are just passed over.
        if (ran_out) {
            if (!(en.owned & 1)) {
                if (en.var->type == VT_ARRAY && !array_entry_free(table, count, e)) return false;
                value_drop(en.var);
                value_empty_text(en.var);
                ++empties;
            }
            continue;
        }
        // Delimiters are consumed together with the variable before them, so one met here stands
        // first in the list or follows another delimiter.
        if (en.owned & 1) {
            err_type_mismatch();
            return false;
        }
        std::string delim = ",";
        bool expr_delim = false;
        // An expression right after a variable is that variable's delimiter. With the list a, "-",
        // b and the text 3-4, a gets 3, the cursor moves past the dash, the delimiter entry is
        // skipped and b gets 4.
        if (e + 1 < count && (table[e + 1].owned & 1)) {
            delim = entry_text(table[e + 1].var);
            expr_delim = true;
        }
        if (en.var->type == VT_ARRAY && !array_entry_free(table, count, e)) return false;
        value_drop(en.var);
        std::string piece;
        // A lone variable takes the whole text, commas included.
        const char* found = count == 1 ? nullptr : str_find_outside_pairs(cursor, delim.c_str(), "\"\"");
        if (found) {
            piece.assign(cursor, static_cast<size_t>(found - cursor));
            cursor = found + (expr_delim ? delim.size() : 1);
            // A text that ends at a delimiter has nothing for the next variable: "5," for a, b
            // leaves b empty and counts as too short.
            if (!*cursor) ran_out = true;
        } else {
            piece = cursor;
            cursor += strlen(cursor);
            ran_out = true;
        }
        value_from_input(piece.c_str(), en.var);
        if (expr_delim) ++e;
    }
    // Both misfits give true: "1,2,3" for a, b leaves text over, and "1" leaves b empty.
    return !ran_out || empties > 0;
}

// The head of INPUT # and SINPUT; false when the statement cannot go on.
bool open_source(InputSource* src) {
    if (src->kind == OUT_FILE) {
        arg_hash();
        if (run_state) return false;
        src->file = arg_int();
        if (run_state) return false;
        arg_separator();
        if (run_state) return false;
        if (!file_channel.is_open || !file_channel.is_open(src->file)) {
            err_vfs_bad_file_number();
            return false;
        }
    } else if (src->kind == OUT_STRING) {
        if (!next_is_var()) {
            if (run_state == 0) err_invalid_parameter();
            return false;
        }
        Variant* v = fetch_var_ref();
        if (!v || run_state) return false;
        arg_semicolon();
        if (run_state) return false;
        if (v->type == VT_ARRAY) {
            err_invalid_parameter();
            return false;
        }
        // Taking a copy lets the source variable also be a target, since distribute releases each
        // target before filling it.
        src->text = entry_text(v);
    }
    return true;
}

// The console prompt: "? " after a variable or after a prompt followed by ';'.
bool read_prompt(std::string* prompt, bool* newline) {
    // A leading semicolon suppresses the newline that stmt_input writes after the entry.
    if (peek_byte() == BC_SEP && exec.code[exec.pc + 1] == ';') {
        exec.pc += 2;
        *newline = false;
    }
    // No prompt was given; pc stays on the variable so that arg_table reads it as the first
    // target.
    if (next_is_var()) {
        *prompt = "? ";
        return true;
    }
    if (run_state) return false;
    Variant v;
    expr_evaluate(&v);
    if (run_state) {
        value_drop(&v);
        return false;
    }
    *prompt = entry_text(&v);
    value_drop(&v);
    int sep = arg_separator();
    if (run_state) return false;
    if (sep == ';') *prompt += "? ";
    return true;
}
}  // namespace

bool console_read_line(char* buffer, int size) {
    buffer[0] = 0;
    device_read_line(buffer, size);
    if (run_state) return false;
    // An empty line is a valid entry; it becomes an error only when the device has no more input.
    // A last line with text is still delivered.
    if (!buffer[0] && device_input_ended()) {
        err_end_of_input();
        return false;
    }
    return true;
}

// INPUT [;]["prompt";] var, ... / INPUT # n, var, ... / SINPUT src; var, ...
void stmt_input(int kind) {
    InputSource src{kind, 0, {}};
    if (!open_source(&src)) return;
    std::string prompt;
    bool newline = true;
    if (kind == OUT_CONSOLE && !read_prompt(&prompt, &newline)) return;
    ArgEntry* table = nullptr;
    int count = arg_table(&table, ",;");
    if (count < 0) return;
    if (peek_byte() != BC_EOC && peek_byte() != BC_TLN) {
        // Nothing is read for a statement that does not end where its list ends.
        arg_table_free(table, count);
        error_runtime("PARAM COUNT ERROR @%d=%X", exec.pc, peek_byte());
        return;
    }
    if (count == 0) {
        arg_table_free(table, count);
        error_runtime("INPUT without variables");
        return;
    }
    std::string text;
    for (;;) {
        if (!read_text(src, prompt, &text)) break;
        bool redo = distribute(table, count, text);
        // Only a console entry can be typed again; files and strings keep whatever distribute
        // managed to assign. The count includes delimiter entries.
        if (run_state || kind != OUT_CONSOLE || count < 2 || !redo) break;
        device_write("\n\a\x1b[7m * REDO FROM START * \x1b[0m\n");
    }
    if (kind == OUT_CONSOLE && newline && run_state == 0) device_write("\n");
    arg_table_free(table, count);
}

// LINE INPUT var
void stmt_line_input() {
    Variant* v = arg_var();
    if (!v || run_state) return;
    if (v->type == VT_ARRAY && !exec_storage_free(v, "LINE INPUT")) return;
    value_drop(v);
    v->type = VT_STR;
    // The variable owns a valid empty string before the read starts, so a failed read leaves it
    // usable. The size records the whole buffer, not the text length.
    v->s = static_cast<char*>(TMP_ALLOC(LINE_SIZE));
    v->s[0] = 0;
    v->size = LINE_SIZE;
    if (!console_read_line(v->s, LINE_SIZE)) return;
    device_write("\n");
}
