/*
 * Prints the loaded program's byte code as readable text, walking it from offset 0 by the length
 * of each instruction. listing_write reads the source lines, prints the counts and label table,
 * then wraps the current position in a Cursor for the functions that format and measure one
 * instruction. write_instruction prints offset and code, then lets write_own_form try before
 * falling back to the keyword name and write_operands. The walk uses exec.pc as its position, so
 * the old value is saved first and put back at the end.
 */
#include "executor/listing.h"

#include <cstdint>
#include <cstring>

#include "compiler/codebuf.h"
#include "compiler/keywords.h"
#include "executor/exec_state.h"
#include "runtime/memmgr.h"

namespace {

inline constexpr int LISTING_READ_MAX = 510;  // characters per read of a source line
inline constexpr int32_t LISTING_TABLE_STEP = 1024;

struct SourceLines {
    char** lines;   // each keeps its newline
    int32_t count;  // lines read
    int32_t room;   // entries allocated
};

// A null path or a file that does not open gives an empty table, and write_line_marker then prints
// bare line numbers. The caller owns the result and releases it with free_source.
SourceLines read_source(const char* path) {
    SourceLines src{};
    FILE* f = path ? fopen(path, "r") : nullptr;
    if (!f) return src;
    char buffer[LISTING_READ_MAX + 1];
    while (fgets(buffer, sizeof buffer, f)) {
        // Count and room both start at 0, so the first line read also makes the first allocation;
        // later ones come after 1024 lines, 2048 and so on.
        if (src.count == src.room) {
            src.room += LISTING_TABLE_STEP;
            src.lines = static_cast<char**>(tmp_realloc(src.lines, sizeof(char*) * static_cast<size_t>(src.room)));
        }
        src.lines[src.count++] = tmp_text_copy(buffer);
    }
    fclose(f);
    return src;
}

// Frees the strings before the table that holds their pointers, then clears the struct so that a
// second call does nothing.
void free_source(SourceLines* src) {
    for (int32_t i = 0; i < src->count; ++i) TMP_FREE(src->lines[i]);
    if (src->lines) TMP_FREE(src->lines);
    *src = SourceLines{};
}

// Operand readers bounded by the code size, so a damaged image cannot make them read past it.
struct Cursor {
    const uint8_t* code;
    uint32_t size;
    uint32_t at;  // the instruction's code byte
};

// Offsets count from the instruction's code byte, so offset 0 is the code itself. Past the end of
// the code the result is 0.
uint8_t byte_at(const Cursor& c, uint32_t offset) {
    uint32_t pos = c.at + offset;
    return pos < c.size ? c.code[pos] : 0;
}

int32_t int_at(const Cursor& c, uint32_t offset) {
    uint32_t pos = c.at + offset;
    // The second test catches wraparound: with pos 0xFFFFFFFD, pos + 4 is 1, which passes the size
    // test but is not greater than pos, so nothing is read.
    return pos + 4 <= c.size && pos + 4 > pos ? bc_read_i32(c.code + pos) : 0;
}

// Control characters become '?' so that an operand such as a line feed cannot break up the
// listing.
char shown(uint8_t ch) { return ch < 32 ? '?' : static_cast<char>(ch); }

const char* exit_kind(uint8_t kind) {
    switch (kind) {
    case BC_FUNCSEP: return "FUNC-SEP";
    case BC_LOOPSEP: return "LOOP-SEP";
    case BC_PROCSEP: return "PROC-SEP";
    case BC_FORSEP: return "FOR-SEP";
    default: return "AUTO";
    }
}

// Layout after the code byte: the next address at 1, the jump kind at 9, the target count at 10,
// then four bytes per target from 11. With a count of 2 the targets are read at 11 and 15.
void write_on_jump(const Cursor& c, FILE* out) {
    const char* kind = byte_at(c, 9) == BC_GOTO ? "GOTO" : "GOSUB";
    int count = byte_at(c, 10);
    fprintf(out, "ON %s CNT %d\n", kind, count);
    fprintf(out, "      NEXT IP %d\n", int_at(c, 1));
    for (int i = 0; i < count; ++i) fprintf(out, "       JMP IP %d\n", int_at(c, 11 + 4 * static_cast<uint32_t>(i)));
    fprintf(out, "ON %s EXPR:", kind);
}

void write_line_marker(const Cursor& c, const SourceLines& src, FILE* out) {
    int32_t line = int_at(c, 1);
    if (src.count > 0 && line >= 1 && line <= src.count)
        fprintf(out, "--LINE: %d\n\n%d: %s", line, line, src.lines[line - 1]);
    else
        fprintf(out, "--LINE: %d", line);
}

// Codes with a text of their own; false for the codes listed by name and operands.
bool write_own_form(const Cursor& c, const SourceLines& src, FILE* out) {
    char name[KEYWORD_NAME_MAX];
    switch (byte_at(c, 0)) {
    case BC_PARAM: {
        int count = byte_at(c, 1);
        fprintf(out, "PARAM = %d: ", count);
        for (int i = 0; i < count; ++i) {
            // An entry is five bytes, a flag byte and then an integer, starting after the count.
            // The second entry has its flag at 7 and its integer at 8.
            uint32_t at = 2 + 5 * static_cast<uint32_t>(i);
            if (byte_at(c, at) & 0x80) fputc('&', out);
            fprintf(out, "%d ", int_at(c, at + 1));
        }
        return true;
    }
    case BC_CRV: {
        int count = byte_at(c, 1);
        fprintf(out, "CRVAR = %d: ", count);
        for (int i = 0; i < count; ++i) fprintf(out, "%d ", int_at(c, 2 + 4 * static_cast<uint32_t>(i)));
        return true;
    }
    case BC_USE: fprintf(out, "USE %d EXIT %d", int_at(c, 1), int_at(c, 5)); return true;
    case BC_INPUTSEP: fputs("INPUT-SEP", out); return true;
    case BC_FUNC: fputs("=== FUNCTION ===", out); return true;
    case BC_SUB: fputs("=== PROCEDURE ===", out); return true;
    case BC_LOOPSEP: fputs("LOOP-SEP", out); return true;
    case BC_EXIT: fprintf(out, "EXIT %s", exit_kind(byte_at(c, 1))); return true;
    case BC_FILEPRINT: fputs("FILE PRINT", out); return true;
    case BC_FORSEP: fputs("FOR-SEP", out); return true;
    case BC_APPEND: fputs("APPEND", out); return true;
    case BC_FILEINPUT: fputs("FILE INPUT", out); return true;
    case BC_LINEINPUT: fputs("LINE INPUT", out); return true;
    case BC_BIP:
        procedure_name(int_at(c, 1), name);
        fprintf(out, "$bpc %ld: %s ", static_cast<long>(int_at(c, 1)), name);
        return true;
    case BC_BIF:
        function_name(int_at(c, 1), name);
        fprintf(out, "$bfn %ld: %s ", static_cast<long>(int_at(c, 1)), name);
        return true;
    case BC_RET: fputs("=== UDP/F RET ===", out); return true;
    case BC_UDF: fprintf(out, "CALL UDF %d, RVID: %d", int_at(c, 1), int_at(c, 5)); return true;
    case BC_UDP: fprintf(out, "CALL UDP %d", int_at(c, 1)); return true;
    // No external modules exist here, so the module's name for the entry is empty.
    case BC_EXF: fprintf(out, "$extfn %d:%d (%s)", int_at(c, 1), int_at(c, 5), ""); return true;
    case BC_EXP: fprintf(out, "$extpc %d:%d (%s)", int_at(c, 1), int_at(c, 5), ""); return true;
    case BC_PUSH_RESULT: fputs("PUSH RESULT", out); return true;
    case BC_POP_LEFT: fputs("POP LEFT", out); return true;
    case BC_EOC: fputs("--EOC", out); return true;
    case BC_TLN: write_line_marker(c, src, out); return true;
    default: return false;
    }
}

void write_operands(const Cursor& c, FILE* out) {
    uint8_t code = byte_at(c, 0);
    switch (code) {
    case BC_I32: fprintf(out, "VAL %d ", int_at(c, 1)); break;
    case BC_R64:
        // A real takes the code byte plus eight more, hence the 9; one cut off by the end of the
        // code prints as 0.
        fprintf(out, "VAL %f ", c.at + 9 <= c.size ? bc_read_f64(c.code + c.at + 1) : 0.0);
        break;
    case BC_STR: {
        uint32_t n = static_cast<uint32_t>(int_at(c, 1));
        fputc('"', out);
        // A negative length turns into a huge unsigned one, so it is the size test that ends the
        // loop. The bytes are written raw, with no terminator expected.
        for (uint32_t i = 0; i < n && c.at + 5 + i < c.size; ++i) fputc(c.code[c.at + 5 + i], out);
        fputc('"', out);
        break;
    }
    case BC_LOG: case BC_CMP: case BC_ADD: case BC_MUL: case BC_POW: case BC_UNR:
        fprintf(out, "DATA %d '%c' ", byte_at(c, 1), shown(byte_at(c, 1)));
        break;
    case BC_VAR: case BC_LABEL: case BC_RESTORE: fprintf(out, "ID %d ", int_at(c, 1)); break;
    case BC_SEP: fprintf(out, "'%c' ", shown(byte_at(c, 1))); break;
    case BC_LPR: fputc('(', out); break;
    case BC_RPR: fputc(')', out); break;
    case BC_GOTO: fprintf(out, "= JMP %d POPs %d", int_at(c, 1), byte_at(c, 5)); break;
    case BC_IF: case BC_ELSE: case BC_ELIF: case BC_ENDIF: case BC_FOR: case BC_NEXT:
    case BC_WHILE: case BC_WEND: case BC_REPEAT: case BC_UNTIL:
        // The integer stored second, at 5, is printed first as IP1, and the one at 1 as IP2.
        fprintf(out, "IP1 %d IP2 %d ", int_at(c, 5), int_at(c, 1));
        break;
    case BC_GOSUB: {
        int32_t index = int_at(c, 1);
        // The operand is an index into the label table, not an address. An index outside the
        // table, or a missing table, shows -1 as the target.
        int32_t target = index >= 0 && index < exec.label_count && exec.labels ? exec.labels[index] : -1;
        fprintf(out, "ID %d = JMP %d ", index, target);
        break;
    }
    case BC_ONJMP: write_on_jump(c, out); break;
    case BC_OPTION: fprintf(out, " OPT(%d) = %d", byte_at(c, 1), int_at(c, 2)); break;
    default: break;
    }
}

void write_instruction(const Cursor& c, const SourceLines& src, FILE* out) {
    static const char digits[] = "0123456789ABCDEF";
    uint8_t code = byte_at(c, 0);
    // The two hex digits are the high and low half of the code: 43 at offset 12 gives "00000012:
    // 2B + ". Codes below 32 show '*' in place of the character.
    fprintf(out, "%08d: %c%c %c ", static_cast<int>(c.at), digits[code >> 4], digits[code & 15],
            code < 32 ? '*' : static_cast<char>(code));
    if (write_own_form(c, src, out)) return;
    char name[KEYWORD_NAME_MAX];
    if (keyword_name(code, name)) fprintf(out, "%s ", name);
    write_operands(c, out);
}

// The instruction's length, or 0 when it does not fit in the code that is left.
int32_t instruction_length(const Cursor& c) {
    uint32_t left = c.size - c.at;
    uint8_t code = c.code[c.at];
    // bc_instr_length is not told how much code is left, so the bytes holding a count or string
    // length must be known to exist before it is called. For BC_ONJMP that is 11, as its count
    // sits at offset 10.
    uint32_t fixed = code == BC_STR ? 5 : code == BC_CRV || code == BC_PARAM ? 2 : code == BC_ONJMP ? 11 : 1;
    if (left < fixed) return 0;
    int32_t length = bc_instr_length(c.code + c.at);
    return length > 0 && static_cast<uint32_t>(length) <= left ? length : 0;
}

}  // namespace

void listing_write(const char* source_file, FILE* out) {
    SourceLines src = read_source(source_file);
    fprintf(out, "Program size   = %d\n", static_cast<int>(exec.code ? exec.code_size : 0));
    fprintf(out, "Variable-count = %d\n", exec.var_count);
    fprintf(out, "Label-count    = %d\n", exec.label_count);
    fputs("\n=== Label-table ===\n", out);
    for (int32_t i = 0; i < exec.label_count && exec.labels; ++i) fprintf(out, "%d = %d\n", i, exec.labels[i]);
    fputs("\n=== Code ===\n", out);

    uint32_t saved_pc = exec.pc;
    exec.pc = 0;
    while (exec.code && exec.pc < exec.code_size) {
        Cursor c{exec.code, exec.code_size, exec.pc};
        write_instruction(c, src, out);
        fputc('\n', out);
        int32_t length = instruction_length(c);
        // A length of 0 would leave exec.pc where it is and loop forever. The instruction has been
        // printed by then, so the listing ends with the one that did not fit.
        if (length <= 0) break;
        exec.pc += static_cast<uint32_t>(length);
    }
    exec.pc = saved_pc;
    free_source(&src);
}
