/*
 * Translates between the language's words and their numeric codes, in both directions. The X-macro
 * lists are expanded into constant tables, static assertions check their sizes, names and code
 * ranges, and a hash index is built for each table, all at compile time. A lookup by name hashes
 * the word, probes the index and confirms the hit in the table; a lookup by code walks the table
 * itself. Nothing here changes at run time except the caller's buffers.
 */
#include "compiler/keywords.h"

#include <cstdio>
#include <cstring>

namespace {

#define KW_ROW(name, code) {#name, code, 0},
#define KWI_ROW(name, text, code) {text, code, 0},
#define OP_ROW(name, code, sub) {#name, code, static_cast<uint8_t>(sub)},
#define SP_ROW(name, constant) {#name, constant, 0},
#define FN_ROW(name, code) {#name, code, 0},
#define PR_ROW(name, code) {#name, code, 0},

// Each table closes with an empty row, so N is one more than the number of words and the loops
// below stop at i + 1 < N.
constexpr KeywordRow keywords[] = {VORNIC_KEYWORDS(KW_ROW, KWI_ROW){"", 0, 0}};
constexpr KeywordRow operators[] = {VORNIC_OPERATORS(OP_ROW){"", 0, 0}};
constexpr KeywordRow specials[] = {VORNIC_SPECIALS(SP_ROW){"", 0, 0}};
// Both macro parameters produce a row, so the repeated RUN keeps its place in the table although
// it declares no second constant.
constexpr KeywordRow functions[] = {VORNIC_FUNCTIONS(FN_ROW, FN_ROW){"", 0, 0}};
constexpr KeywordRow procedures[] = {VORNIC_PROCEDURES(PR_ROW){"", 0, 0}};

#undef KW_ROW
#undef KWI_ROW
#undef OP_ROW
#undef SP_ROW
#undef FN_ROW
#undef PR_ROW

template <size_t N>
constexpr int32_t rows(const KeywordRow (&)[N]) {
    return static_cast<int32_t>(N - 1);
}

template <size_t N>
constexpr bool has_code(const KeywordRow (&table)[N], int32_t code) {
    for (size_t i = 0; i + 1 < N; ++i)
        if (table[i].code == code) return true;
    return false;
}

template <size_t N>
constexpr bool codes_within(const KeywordRow (&table)[N], int32_t low, int32_t high) {
    for (size_t i = 0; i + 1 < N; ++i)
        if (table[i].code < low || table[i].code > high) return false;
    return true;
}

template <size_t N>
constexpr bool names_fit(const KeywordRow (&table)[N]) {
    for (size_t i = 0; i + 1 < N; ++i) {
        size_t n = 0;
        while (table[i].name[n]) ++n;
        if (n == 0 || n >= KEYWORD_NAME_MAX) return false;
    }
    return true;
}

// The row counts are pinned: adding or removing a word in a list fails to compile until the figure
// here is changed too.
static_assert(rows(keywords) == 84 && rows(operators) == 15 && rows(specials) == 21);
static_assert(rows(functions) == 134 && rows(procedures) == 57);
static_assert(names_fit(keywords) && names_fit(operators) && names_fit(specials) &&
              names_fit(functions) && names_fit(procedures));
// Keyword codes must fit one byte, because keyword_name looks at the low 8 bits only.
static_assert(codes_within(keywords, 1, 255) && codes_within(specials, 1, 255));
static_assert(codes_within(functions, 512, 636) && !has_code(functions, 634));
static_assert(codes_within(procedures, 256, 312) && !has_code(procedures, 258));

// Codes without a table name, and special keywords with codes of their own, must not
// coincide with a generic keyword: the executor and the listing switch on them.
constexpr int own_codes[] = {BC_EOC,     BC_PUSH_RESULT, BC_POP_LEFT, BC_PARAM,    BC_FORIN,
                             BC_ONJMP,   BC_FILEPRINT,   BC_FILEINPUT, BC_FILEREAD, BC_FILLED,
                             BC_FORSEP,  BC_INPUTSEP,    BC_OUTPUT,   BC_APPENDSEP, BC_ACCESS,
                             BC_SHARED,  BC_DO,          BC_PROCSEP,  BC_FUNCSEP,  BC_LOOPSEP,
                             BC_OFF};
// Checks the codes against the keyword table first and then pairwise against each other, so a new
// constant is covered only once it is added to own_codes.
constexpr bool own_codes_free() {
    for (int code : own_codes)
        if (has_code(keywords, code)) return false;
    for (size_t i = 0; i < sizeof own_codes / sizeof own_codes[0]; ++i)
        for (size_t j = i + 1; j < sizeof own_codes / sizeof own_codes[0]; ++j)
            if (own_codes[i] == own_codes[j]) return false;
    return true;
}
static_assert(own_codes_free());
// The aliases must keep equal values, since code that tests one of the two names relies on it
// matching the other.
static_assert(BC_DEF == BC_FUNC && BC_ELSEIF == BC_ELIF && BC_FI == BC_ENDIF);
static_assert(BC_F_LOWER == BC_F_LCASE && BC_P_ENV == BC_P_ENVIRON);

// Names are found through an open-addressed hash index built at compile time, so a word of a
// long program costs one hash and about one comparison instead of a walk along the table.
constexpr uint32_t INDEX_SLOTS = 512;  // a power of two, more than twice the longest table

// FNV-1a with 32-bit wraparound. The cast to uint8_t keeps characters above 127 from being
// sign-extended, so the hash does not depend on whether char is signed. Building and searching
// must use the same function.
constexpr uint32_t name_hash(const char* name) {
    uint32_t h = 2166136261u;
    for (; *name; ++name) h = (h ^ static_cast<uint8_t>(*name)) * 16777619u;
    return h;
}

// Storing row + 1 lets a zero-initialised index mean "all empty" while table row 0 stays
// representable.
struct NameIndex {
    int16_t row[INDEX_SLOTS];  // table row + 1; 0 for an empty slot
};

// Rows go in table order, so of two rows with one name the first is met first, as before.
template <size_t N>
constexpr NameIndex build_index(const KeywordRow (&table)[N]) {
    // Keeps more than half of the slots empty. The probe loops here and in find_name stop only at
    // an empty slot or a match, so a full index would make them run forever.
    static_assert(2 * N < INDEX_SLOTS);
    NameIndex index{};
    for (size_t i = 0; i + 1 < N; ++i) {
        // Linear probing: a taken slot passes the row on to the next one, and the mask wraps slot
        // 511 back to 0.
        uint32_t slot = name_hash(table[i].name) & (INDEX_SLOTS - 1);
        while (index.row[slot]) slot = (slot + 1) & (INDEX_SLOTS - 1);
        index.row[slot] = static_cast<int16_t>(i + 1);
    }
    return index;
}

constexpr NameIndex keyword_index = build_index(keywords);
constexpr NameIndex operator_index = build_index(operators);
constexpr NameIndex special_index = build_index(specials);
constexpr NameIndex function_index = build_index(functions);
constexpr NameIndex procedure_index = build_index(procedures);

template <size_t N>
int32_t find_name(const KeywordRow (&table)[N], const NameIndex& index, const char* name) {
    for (uint32_t slot = name_hash(name) & (INDEX_SLOTS - 1); index.row[slot]; slot = (slot + 1) & (INDEX_SLOTS - 1)) {
        int32_t row = index.row[slot] - 1;
        // Different names can share a slot or a probe run, so only the string comparison decides;
        // reaching an empty slot proves the name absent.
        if (strcmp(table[row].name, name) == 0) return row;
    }
    return -1;
}

// A trailing '$' is dropped for the search and put back when the word is unknown.
template <size_t N>
int32_t find_dollar(const KeywordRow (&table)[N], const NameIndex& index, char* name) {
    // Only one '$' is dropped, so "A$$" is searched as "A$". A lone "$" becomes the empty string,
    // which is not found because the end row is never indexed. The name must be writable.
    size_t n = strlen(name);
    bool dollar = n > 0 && name[n - 1] == '$';
    if (dollar) name[n - 1] = '\0';
    int32_t row = find_name(table, index, name);
    if (row < 0 && dollar) name[n - 1] = '$';
    return row;
}

template <size_t N>
int find_code(const KeywordRow (&table)[N], int32_t code, char* buffer) {
    // The first row with the code wins, so an alias is reported under the earlier name: keyword
    // code 28 gives "FUNC", not "DEF", and function code 518 gives "LCASE", not "LOWER".
    for (size_t i = 0; i + 1 < N; ++i) {
        if (table[i].code == code) {
            snprintf(buffer, KEYWORD_NAME_MAX, "%s", table[i].name);
            return 1;
        }
    }
    snprintf(buffer, KEYWORD_NAME_MAX, "(%d)", static_cast<int>(code));
    return 0;
}

}  // namespace

const KeywordRow* keyword_table(int32_t* count) {
    *count = rows(keywords);
    // The empty end row is still in the array at index *count, though the count leaves it out.
    return keywords;
}
const KeywordRow* operator_table(int32_t* count) {
    *count = rows(operators);
    return operators;
}
const KeywordRow* special_table(int32_t* count) {
    *count = rows(specials);
    return specials;
}
const KeywordRow* function_table(int32_t* count) {
    *count = rows(functions);
    return functions;
}
const KeywordRow* procedure_table(int32_t* count) {
    *count = rows(procedures);
    return procedures;
}

int32_t keyword_code(char* name) {
    int32_t row = find_dollar(keywords, keyword_index, name);
    return row < 0 ? -1 : keywords[row].code;
}

int32_t function_code(char* name) {
    int32_t row = find_dollar(functions, function_index, name);
    return row < 0 ? -1 : functions[row].code;
}

// No '$' is stripped here, so "ENV$" is unknown as a procedure while function_code finds it. ENV
// is in both tables, as 259 here and 525 there, so the caller's choice of lookup decides the
// meaning.
int32_t procedure_code(const char* name) {
    int32_t row = find_name(procedures, procedure_index, name);
    return row < 0 ? -1 : procedures[row].code;
}

int32_t special_code(const char* name) {
    int32_t row = find_name(specials, special_index, name);
    return row < 0 ? -1 : specials[row].code;
}

int32_t operator_code(const char* name) {
    int32_t row = find_name(operators, operator_index, name);
    // MOD has code 7 and sub-code 'M' (77), giving 7 * 256 + 77 = 1869. The sub-code is below 256,
    // so dividing by 256 recovers the code and the remainder the sub-code.
    return row < 0 ? -1 : operators[row].code * 256 + operators[row].sub;
}

// Code 0x125 is masked to 0x25 = 37 and yields "PRINT". The fallback text shows the masked value
// as well.
int keyword_name(int code, char* buffer) { return find_code(keywords, code & 0xFF, buffer); }

// The code is compared unmasked, since function codes start at 512 and would lose their upper
// bits.
int function_name(int32_t code, char* buffer) { return find_code(functions, code, buffer); }

// 259 yields "ENVIRON", the first of its two names; 258 belongs to no procedure, so the buffer
// gets "(258)" and the result is 0.
int procedure_name(int32_t code, char* buffer) { return find_code(procedures, code, buffer); }
