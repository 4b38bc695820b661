// The byte-string algorithms behind the string functions, free of any Variant or argument
// handling so they can be tested on their own. Every one works in time linear in its input.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/text_view.h"  // text_mid

// Trimming and spacing
std::string_view text_ltrim(std::string_view s);
std::string_view text_rtrim(std::string_view s);
std::string_view text_trim(std::string_view s);
std::string text_squeeze(std::string_view s);
std::string text_lcase(std::string_view s);
std::string text_ucase(std::string_view s);
std::string text_repeat(std::string_view s, int32_t n);  // n copies; nothing for n <= 0

// Cutting; a negative count gives the empty text
std::string_view text_left(std::string_view s, int32_t n);
std::string_view text_right(std::string_view s, int32_t n);
std::string_view text_chop(std::string_view s);
std::string_view text_leftof(std::string_view s, std::string_view sep);
std::string_view text_rightof(std::string_view s, std::string_view sep);
std::string_view text_leftoflast(std::string_view s, std::string_view sep);
std::string_view text_rightoflast(std::string_view s, std::string_view sep);
// s with len bytes from the 0-based p (0 <= p <= s.size(), checked by the caller) replaced by repl.
std::string text_replace(std::string_view s, int32_t p, std::string_view repl, int32_t len);

// Searching
// 1-based position of find at or after the 0-based p (first or last one), 0 when none.
int32_t text_instr(std::string_view s, std::string_view find, int32_t p);
int32_t text_rinstr(std::string_view s, std::string_view find, int32_t p);
// Occurrences of a non-empty what in s, counted from the left without overlapping.
int64_t text_count(std::string_view s, std::string_view what);
std::string text_translate(std::string_view s, std::string_view what, std::string_view with);

// Enclosing
std::string text_enclose(std::string_view s, std::string_view pair);
// pairs/ignore null: chosen from the first non-blank byte of s; ignore null with pairs: none.
std::string text_disclose(std::string_view s, const char* pairs, const char* ignore);

// Number and console texts
std::string text_octal(int32_t n);
std::string text_hex(int32_t n);
std::string text_binary(int32_t n);
std::string text_attribute(int32_t n);  // the console attribute code of CAT
std::string text_column(int32_t n);     // the cursor-to-column code of TAB

// The pieces of s cut at any byte of delims, outside quotes opened by the pairs of quotes
// (opening byte at an even offset, its closing byte after it). Quotes stay in the pieces; a
// delimiter at the very end gives no empty last piece.
std::vector<std::string_view> text_split(std::string_view s, const char* delims, const char* quotes);
