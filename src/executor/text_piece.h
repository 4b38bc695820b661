// Text operands of string building worked out without a value record of their own: a text
// variable, a literal, CHR(n), and MID(var, start [, len]) of a text variable. String
// building statements join such a piece straight onto their target.
#pragma once
#include <cstdint>
#include <string_view>

#include "runtime/variant.h"

enum class PieceKind : uint8_t { None, Var, Literal, Chr, Mid };

// The kind of the operand that fills code [from, end) exactly, from the code alone.
PieceKind text_piece_kind(const uint8_t* code, uint32_t from, uint32_t end);

struct TextPiece {
    std::string_view text;  // valid until the next change of a variable
    size_t held;            // bytes the general path's value of the operand would hold
    char byte;              // the storage of a CHR piece
};

// Functions that only compute from their arguments: they run no user code and change no
// variable.
bool text_pure_function(int32_t fn);

// For a function argument at 'from' that runs to the closing parenthesis: its kind as a
// piece when nothing in it can run user code, and in *end the offset of that parenthesis.
PieceKind text_piece_argument(const uint8_t* code, uint32_t from, uint32_t size, uint32_t* end);

// text_piece_argument for the argument at pc of the running code, remembered per offset;
// text_piece_forget empties that memory when a program image is set up.
PieceKind text_piece_argument_at(uint32_t pc, uint32_t* end);
void text_piece_forget();

// Works out the operand of the given kind at pc, as the general path would, with its errors
// (run_state is then set) and its memory figures. False, with nothing read, when the value
// needs the general path, or when it is the text of 'target' itself, which the caller
// changes while the piece is in use.
bool text_piece_take(PieceKind kind, const Variant* target, TextPiece* out);
