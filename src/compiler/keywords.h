// The language's vocabulary and the numbering of the byte-code. Each vocabulary is one
// X-macro list below: the BC_ constants and the lookup tables (keywords.cpp) both come from it.
#pragma once
#include <cstddef>
#include <cstdint>

// Generic keywords in table order: statement words, then the internal code names.
// KW(name, code) gives the row "name" and the constant BC_name; an alias is a row of its own
// and a second constant of the same value.
#define VORNIC_KEYWORDS(KW, KWI)                                                              \
    KW(LOCAL, 27) KW(SUB, 29) KW(FUNC, 28) KW(DEF, 28) KW(BYREF, 30) KW(DECLARE, 31)          \
    KW(IMPORT, 32) KW(LET, 33) KW(CONST, 34) KW(DIM, 66) KW(REDIM, 67) KW(STOP, 36)           \
    KW(END, 35) KW(PRINT, 37) KW(SPRINT, 103) KW(INPUT, 39) KW(SINPUT, 40) KW(REM, 45)        \
    KW(CHAIN, 68) KW(ON, 75) KW(LABEL, 46) KW(GOTO, 47) KW(IF, 48) KW(THEN, 49)               \
    KW(ELSE, 50) KW(ELIF, 51) KW(ELSEIF, 51) KW(ENDIF, 52) KW(FI, 52) KW(FOR, 53)             \
    KW(TO, 54) KW(STEP, 55) KW(NEXT, 57) KW(WHILE, 58) KW(WEND, 59) KW(REPEAT, 60)            \
    KW(UNTIL, 61) KW(GOSUB, 62) KW(RETURN, 63) KW(READ, 69) KW(DATA, 71) KW(RESTORE, 70)      \
    KW(EXIT, 64) KW(ERASE, 82) KW(USE, 83) KW(USING, 38) KW(LINE, 74) KW(COLOR, 72)           \
    KW(RUN, 80) KW(EXEC, 81) KW(OPEN, 90) KW(APPEND, 86) KW(AS, 91) KW(CLOSE, 97)             \
    KW(LINEINPUT, 93) KW(SEEK, 99) KW(WRITE, 95) KW(INSERT, 87) KW(DELETE, 88) KW(TRON, 77)   \
    KW(TROFF, 78) KW(OPTION, 105)                                                             \
    KWI(I32, "$i32", 1) KWI(R64, "$r64", 2) KWI(STR, "$str", 3) KWI(LOG, "$log", 4)           \
    KWI(CMP, "$cmp", 5) KWI(ADD, "$add", 6) KWI(MUL, "$mul", 7) KWI(POW, "$pow", 8)           \
    KWI(UNR, "$unr", 9) KWI(VAR, "$var", 10) KWI(TLN, "$tln", 12) KWI(LPR, "$lpr", 13)        \
    KWI(RPR, "$rpr", 14) KWI(CRV, "$crv", 24) KWI(SEP, "$sep", 11) KWI(BIF, "$biF", 18)       \
    KWI(BIP, "$biP", 19) KWI(EXF, "$exF", 22) KWI(EXP, "$exP", 23) KWI(RET, "$ret", 25)       \
    KWI(UDP, "$udp", 21) KWI(UDF, "$udf", 20)

// Operator words: OP(name, code, sub-code); the lookup returns code * 256 + sub-code.
#define VORNIC_OPERATORS(OP)                                                                  \
    OP(AND, 4, '&') OP(OR, 4, '|') OP(BAND, 4, 'A') OP(BOR, 4, 'B') OP(XOR, 4, '~')           \
    OP(NOT, 9, '!') OP(MOD, 7, 'M') OP(MDL, 7, 'L') OP(EQV, 4, 'D') OP(IMP, 4, 'E')           \
    OP(NAND, 4, 'F') OP(NOR, 4, 'G') OP(XNOR, 4, 'H') OP(IN, 5, 'I') OP(LIKE, 5, 'W')

// Special keywords in table order: SP(name, constant); the constants are defined below.
#define VORNIC_SPECIALS(SP)                                                                   \
    SP(COLOR, BC_COLOR) SP(FILLED, BC_FILLED) SP(FOR, BC_FORSEP) SP(INPUT, BC_INPUTSEP)       \
    SP(OUTPUT, BC_OUTPUT) SP(APPEND, BC_APPENDSEP) SP(ACCESS, BC_ACCESS) SP(USING, BC_USING)  \
    SP(SHARED, BC_SHARED) SP(AS, BC_AS) SP(TO, BC_TO) SP(DO, BC_DO) SP(STEP, BC_STEP)         \
    SP(THEN, BC_THEN) SP(SUB, BC_PROCSEP) SP(FUNC, BC_FUNCSEP) SP(DEF, BC_FUNCSEP)            \
    SP(LOOP, BC_LOOPSEP) SP(ON, BC_ON) SP(OFF, BC_OFF) SP(USE, BC_USE)

// Built-in functions in table order: FN(name, code) gives a row and BC_F_name; FNROW is a
// repeated row whose constant already exists.
#define VORNIC_FUNCTIONS(FN, FNROW)                                                           \
    FN(ASC, 512) FN(VAL, 513) FN(CHR, 514) FN(STR, 515) FN(OCT, 516) FN(HEX, 517)             \
    FN(LCASE, 518) FN(LOWER, 518) FN(UCASE, 519) FN(UPPER, 519) FN(LTRIM, 520)                \
    FN(RTRIM, 521) FN(SPACE, 522) FN(SPC, 522) FN(TAB, 523) FN(CAT, 524) FN(ENVIRON, 525)     \
    FN(ENV, 525) FN(TRIM, 526) FN(STRING, 527) FN(SQUEEZE, 528) FN(LEFT, 529)                 \
    FN(RIGHT, 530) FN(LEFTOF, 531) FN(RIGHTOF, 532) FN(LEFTOFLAST, 533)                       \
    FN(RIGHTOFLAST, 534) FN(MID, 535) FN(REPLACE, 536) FN(RUN, 537) FN(INKEY, 538)            \
    FN(TIME, 539) FN(DATE, 540) FN(INSTR, 541) FN(RINSTR, 542) FN(LBOUND, 543)                \
    FN(UBOUND, 544) FN(LEN, 545) FN(EMPTY, 546) FN(ISARRAY, 547) FN(ISNUMBER, 548)            \
    FN(ISSTRING, 549) FN(ATAN2, 550) FN(POW, 551) FN(ROUND, 552) FN(COS, 553) FN(SIN, 554)    \
    FN(TAN, 555) FN(COSH, 556) FN(SINH, 557) FN(TANH, 558) FN(ACOS, 559) FN(ASIN, 560)        \
    FN(ATAN, 561) FN(ATN, 561) FN(ACOSH, 562) FN(ASINH, 563) FN(ATANH, 564) FN(SQR, 565)      \
    FN(ABS, 566) FN(EXP, 567) FN(LOG, 568) FN(LOG10, 569) FN(FIX, 570) FN(INT, 571)           \
    FN(CDBL, 572) FN(CREAL, 572) FN(DEG, 573) FN(RAD, 574) FN(PEN, 575) FN(FLOOR, 576)        \
    FN(CEIL, 577) FN(FRAC, 578) FN(FRE, 579) FN(SGN, 580) FN(CINT, 581) FN(EOF, 582)          \
    FN(SEEK, 583) FN(LOF, 584) FN(RND, 585) FN(MAX, 586) FN(MIN, 587) FN(ABSMAX, 588)         \
    FN(ABSMIN, 589) FN(SUM, 590) FN(SUMSQ, 591) FN(STATMEAN, 592) FN(STATMEANDEV, 593)        \
    FN(STATSPREADS, 594) FN(STATSPREADP, 595) FN(SEGCOS, 596) FN(SEGSIN, 597)                 \
    FN(SEGLEN, 598) FN(POLYAREA, 599) FN(PTDISTSEG, 600) FN(PTSIGN, 601) FN(PTDISTLN, 602)    \
    FN(POINT, 603) FN(XPOS, 627) FN(YPOS, 628) FN(INPUT, 619) FN(ARRAY, 604)                  \
    FN(LINEQN, 605) FN(FILES, 606) FN(INVERSE, 607) FN(DETERM, 608) FN(JULIAN, 609)           \
    FN(DATEFMT, 610) FN(WEEKDAY, 611) FN(IF, 612) FN(IFF, 612) FN(FORMAT, 613)                \
    FN(FREEFILE, 614) FN(TICKS, 615) FN(TICKSPERSEC, 616) FN(TIMER, 617) FN(PROGLINE, 618)    \
    FNROW(RUN, 537) FN(TXTW, 620) FN(TXTH, 621) FN(TEXTWIDTH, 620) FN(TEXTHEIGHT, 621)        \
    FN(EXIST, 622) FN(ISFILE, 623) FN(ISDIR, 624) FN(ISLINK, 625) FN(ACCESS, 626)             \
    FN(RGB, 629) FN(RGBF, 630) FN(BIN, 631) FN(ENCLOSE, 632) FN(DISCLOSE, 633)                \
    FN(TRANSLATE, 635) FN(CHOP, 636)

// Built-in procedures in table order: PR(name, code) gives a row and BC_P_name.
#define VORNIC_PROCEDURES(PR)                                                                 \
    PR(CLS, 256) PR(RTE, 257) PR(ENVIRON, 259) PR(ENV, 259) PR(LOCATE, 260) PR(AT, 261)       \
    PR(PEN, 262) PR(DATEDMY, 263) PR(BEEP, 264) PR(SOUND, 265) PR(PSET, 266) PR(RECT, 267)    \
    PR(CIRCLE, 268) PR(RANDOMIZE, 269) PR(SPLIT, 270) PR(WSPLIT, 271) PR(JOIN, 272)           \
    PR(PAUSE, 273) PR(DELAY, 274) PR(ARC, 275) PR(DRAW, 276) PR(PAINT, 277) PR(PLAY, 278)     \
    PR(SORT, 279) PR(SEARCH, 280) PR(ROOT, 281) PR(DIFFEQN, 282) PR(CHART, 283)               \
    PR(WINDOW, 284) PR(VIEW, 285) PR(DRAWPOLY, 286) PR(M3IDENT, 287) PR(M3ROTATE, 288)        \
    PR(M3SCALE, 289) PR(M3TRANS, 290) PR(M3APPLY, 291) PR(INTERSECT, 292) PR(POLYEXT, 293)    \
    PR(DERIV, 294) PR(KILL, 297) PR(RENAME, 298) PR(COPY, 299) PR(CHDIR, 300)                 \
    PR(MKDIR, 301) PR(RMDIR, 302) PR(TLOAD, 295) PR(TSAVE, 296) PR(LOCK, 303)                 \
    PR(CHMOD, 304) PR(PLOT, 305) PR(LOGPRINT, 306) PR(STKDUMP, 307) PR(SWAP, 308)             \
    PR(BUTTON, 309) PR(TEXT, 310) PR(DOFORM, 311) PR(DIRWALK, 312)

#define VORNIC_KW_CONST(name, code) inline constexpr int BC_##name = code;
#define VORNIC_KWI_CONST(name, text, code) inline constexpr int BC_##name = code;
VORNIC_KEYWORDS(VORNIC_KW_CONST, VORNIC_KWI_CONST)

#define VORNIC_FN_CONST(name, code) inline constexpr int32_t BC_F_##name = code;
#define VORNIC_FNROW_NONE(name, code)
VORNIC_FUNCTIONS(VORNIC_FN_CONST, VORNIC_FNROW_NONE)

#define VORNIC_PR_CONST(name, code) inline constexpr int32_t BC_P_##name = code;
VORNIC_PROCEDURES(VORNIC_PR_CONST)

#undef VORNIC_KW_CONST
#undef VORNIC_KWI_CONST
#undef VORNIC_FN_CONST
#undef VORNIC_PR_CONST

// Codes without a table name
inline constexpr int BC_EOC = 15;          // end of a command
inline constexpr int BC_PUSH_RESULT = 16;  // evaluator: push the value computed so far
inline constexpr int BC_POP_LEFT = 17;     // evaluator: pop the left operand
inline constexpr int BC_PARAM = 26;        // parameter list of a user procedure or function
inline constexpr int BC_FORIN = 56;        // FOR variable IN expression
inline constexpr int BC_ONJMP = 79;        // compiled ON expression GOTO/GOSUB
inline constexpr int BC_FILEPRINT = 92;    // PRINT #
inline constexpr int BC_FILEINPUT = 94;    // INPUT #
inline constexpr int BC_FILEREAD = 96;     // READ #

// Sub-code of the BC_CMP behind an element target whose value begins with a hidden variable
// that the assignment first loads with the element (A(I) += 1, A(I) ++)
inline constexpr uint8_t BC_CMP_UPDATE = 'U';

// Special keywords whose code is not a generic keyword's (COLOR, USING, AS, TO, STEP, THEN,
// ON and USE share the generic constant)
inline constexpr int BC_FILLED = 73;
inline constexpr int BC_FORSEP = 84;
inline constexpr int BC_INPUTSEP = 41;
inline constexpr int BC_OUTPUT = 85;
inline constexpr int BC_APPENDSEP = 89;
inline constexpr int BC_ACCESS = 100;
inline constexpr int BC_SHARED = 101;
inline constexpr int BC_DO = 104;
inline constexpr int BC_PROCSEP = 43;
inline constexpr int BC_FUNCSEP = 44;
inline constexpr int BC_LOOPSEP = 42;
inline constexpr int BC_OFF = 76;

// The fixed figures of the version line (not counts of the tables)
inline constexpr int KW_VERSION_KEYWORDS = 106;
inline constexpr int KW_VERSION_PROCEDURES = 58;
inline constexpr int KW_VERSION_FUNCTIONS = 126;
inline constexpr int KW_VERSION_ARRAY_ELEMENTS = 1024;

inline constexpr int KEYWORD_NAME_MAX = 16;  // name field of a table row, NUL included

// One table row; `sub` is the operator's sub-code and 0 elsewhere.
struct KeywordRow {
    const char* name;
    int32_t code;
    uint8_t sub;
};

// The tables in table order (without the empty end row); the count is stored in *count.
const KeywordRow* keyword_table(int32_t* count);
const KeywordRow* operator_table(int32_t* count);
const KeywordRow* special_table(int32_t* count);
const KeywordRow* function_table(int32_t* count);
const KeywordRow* procedure_table(int32_t* count);

// Lookups by name: exact, case-sensitive; -1 when not found. keyword_code and function_code
// drop a trailing '$' for the search; the caller's buffer keeps the shortened name when the
// word is found and gets the '$' back otherwise.
int32_t keyword_code(char* name);
int32_t function_code(char* name);
int32_t procedure_code(const char* name);
int32_t special_code(const char* name);
int32_t operator_code(const char* name);  // code * 256 + sub-code

// Lookups by code into a buffer of at least KEYWORD_NAME_MAX bytes: 1 when found, else the
// buffer gets "(%d)" and the result is 0. keyword_name uses the low 8 bits of the code.
int keyword_name(int code, char* buffer);
int function_name(int32_t code, char* buffer);
int procedure_name(int32_t code, char* buffer);

// Codes that end an expression; used on the evaluator's hot path as bc_is_terminator[code]
// or bc_is_terminator(code).
struct TerminatorSet {
    bool flags[256];
    constexpr bool operator[](int code) const { return flags[code & 0xFF]; }
    constexpr bool operator()(int code) const { return flags[code & 0xFF]; }
};
inline constexpr TerminatorSet bc_is_terminator = [] {
    TerminatorSet set{};
    const int ends[] = {BC_EOC,     BC_TLN,    BC_SEP,    BC_FILLED,   BC_COLOR, BC_USE,
                        BC_TO,      BC_FORIN,  BC_STEP,   BC_FORSEP,   BC_INPUTSEP,
                        BC_INPUT,   BC_OUTPUT, BC_APPENDSEP, BC_AS,    BC_USING, BC_THEN,
                        BC_DO};
    for (int code : ends) set.flags[code] = true;
    return set;
}();
