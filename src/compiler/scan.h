// The compiler's own state and the helpers its source reader, expression compiler,
// statement compiler and pass 2 share. The front end uses compiler.h only.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "compiler/codebuf.h"

inline constexpr int SCAN_NAME_MAX = 32;     // characters of a variable, label or procedure name
inline constexpr int SCAN_LINE_MAX = 4095;   // characters of one joined source line
inline constexpr int SCAN_LIST_MAX = 256;    // items of a split list
inline constexpr int SCAN_COUNT_MAX = 255;   // items a one-byte count can hold
inline constexpr int SCAN_INCLUDE_MAX = 16;  // nesting depth of included files

// Record of the label store "BCS-LBL.VMT"; the record index is the label's number.
struct ScanLabel {
    char name[36];     // at most 32 characters
    int32_t ip;        // code position, -1 while undefined
    int8_t level;      // structure level where it was defined
    int32_t block_id;  // block id where it was defined
    int32_t dp;        // DATA buffer position where it was defined
};

// Record of the block-node store "BCS-STK.VMT": one per instruction pass 2 must patch.
struct ScanNode {
    char section[36];  // section being compiled
    int32_t pos;       // code position of the node's code byte
    int32_t line;      // source line
    int8_t level;      // structure level
    int32_t block_id;  // block id
};

// Where the code of a source file begins: included files come before the file that includes
// them, each in one piece.
struct ScanSource {
    int32_t from;      // code position of its first line marker
    std::string name;  // as opened: the #INC: name, or the main file's bare name
};
// The sources of the last compilation in code order; kept after scan_close for the executor.
const std::vector<ScanSource>& scan_sources();
void scan_source_begin();  // the current file's pass 1 begins at the end of the code

struct ScanVar {
    std::string name;  // plain or scoped (PROC/NAME)
    uint8_t dollar;    // the name may also be written with a trailing '$'
};

struct ScanRoutine {
    std::string name;    // scoped name
    int32_t ip;          // code position of the GOTO before the header, -1 while undefined
    int32_t result_var;  // index of a function's result variable, -1 for a SUB
    int8_t level;        // structure level of the definition
    int32_t block_id;    // block id of the definition
};

struct ScanState {
    CodeBuffer code;        // receives all statements
    CodeBuffer data;        // receives the constants of DATA statements
    char section[33];       // section being compiled; "Main" for a file
    char file_name[1024];   // source file being read
    int32_t line;           // source line of the statement being compiled
    int32_t level;          // structure nesting level
    int32_t block_id;       // bumped when blocks open and when procedures end
    int32_t proc_depth;     // SUB/FUNC bodies around the current line
    std::string scope;      // names of the enclosing procedures joined with '/'
    int32_t data_start;     // -1 until pass 2
    char closer[6];         // closes the block IF, FOR or WHILE opened last (DO form)
    bool use_expr;          // a USE expression is compiled: names are not scoped
    int include_depth;      // files being read, the outermost one counted
    bool active;            // between bc_init and scan_close

    std::vector<ScanVar> vars;                              // variable table
    std::unordered_map<std::string, int32_t> var_lookup;    // name -> variable index
    std::vector<ScanRoutine> routines;                      // procedure table
    std::unordered_map<std::string, int32_t> routine_lookup;  // scoped name -> index

    int label_store;                                       // record store of the labels
    int32_t label_count;                                   // labels in the store
    std::unordered_map<std::string, int32_t> label_lookup; // name -> label index
    std::vector<int32_t> label_ref_line;                   // line where each label was first named
    std::vector<std::string> label_ref_section;            // section of that line

    int node_store;      // record store of the block nodes
    int32_t node_count;  // nodes pushed
};

extern ScanState scan;

// Names and tables
const char* scan_name(char* buffer, const char* text, int max);
int32_t scan_var_index(const char* name);
int32_t scan_routine_find(const char* name);
int32_t scan_routine_add(const char* name);
int32_t scan_routine_define(const char* name);
int32_t scan_routine_address(const char* name);
int32_t scan_label_find(const char* name);
void scan_label_define(int32_t index);
void scan_label_read(int32_t index, ScanLabel* label);
void scan_node_push(int32_t pos);
void scan_node_push_here();
void scan_node_read(int32_t index, ScanNode* node);
void scan_scope_pop();
void scan_scope_push(const char* name);

// Code emission with room kept ahead, so long programs grow their buffer geometrically
void scan_room(CodeBuffer* buffer, int32_t bytes);
inline int32_t scan_here() { return scan.code.used; }
inline void scan_emit_byte(int b) {
    scan_room(&scan.code, 2);
    codebuf_put_byte(&scan.code, static_cast<uint8_t>(b));
}
inline void scan_emit_u32(uint32_t value) {
    scan_room(&scan.code, 8);
    codebuf_put_u32(&scan.code, value);
}
inline void scan_emit_code_u32(int code, uint32_t value) {
    scan_room(&scan.code, 8);
    codebuf_put_code_u32(&scan.code, static_cast<uint8_t>(code), value);
}
// A structure word with its two address slots, registered for pass 2
inline void scan_emit_ctrl(int code) {
    scan_node_push_here();
    scan_room(&scan.code, 12);
    codebuf_put_ctrl(&scan.code, static_cast<uint8_t>(code), 0, 0);
}

// Source reader
void scan_pass1(const char* section, const char* text);

// Expressions
void scan_expr(const char* text);
void scan_ceval(CodeBuffer* in, CodeBuffer* out);
// Reports an empty value where one is required, in the form of the expression pass's errors
void scan_missing_operand();
// The hidden variable that an element update's value begins with; lower case, so no
// program can name it
inline constexpr const char* SCAN_UPDATE_VAR = "element";

// Statements
void scan_stmt(const char* text);
int scan_single_if(const char* text);
void scan_data(const char* text);
void scan_option(const char* text);
void scan_subscripts(const char* text);
void scan_keyword(int code, const char* word, const std::string& text);
void scan_procedure(int code, const char* text, bool declaration);
const char* scan_word(const char* text, std::string& word);
const char* scan_stmt_text(const char* text, const char* stop, std::string& out);
int scan_split(const char* text, std::vector<std::string>& items, const char* separators, int limit);
int scan_split_params(const char* text, std::vector<std::string>& items, const char* pairs,
                      const char* separators, int limit);

// Pass 2 search helpers
int32_t scan_code_find(int32_t pos, int code);
int32_t scan_stmt_end(int32_t pos);
int32_t scan_node_next(int32_t index, int code, int level);
int32_t scan_node_prev(int32_t index, int code, int level);
void scan_dump(int32_t failing, int partner, int level);
