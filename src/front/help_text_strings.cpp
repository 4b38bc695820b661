/*
 * Holds the help page for the string functions as one constant string, from character codes and
 * number conversion through trimming, cutting, searching and replacing to type tests, formatting,
 * shell commands and environment variables. The opening paragraph of the page sets the terms that
 * the entries rely on: positions start at 1, a character is one byte, and white space is a fixed
 * set of six characters. An entry that speaks of positions or white space is to be read with those
 * definitions, so a change to one of them touches many entries. Nothing is computed here.
 */
#include "front/help.h"

// The HELP delimiter is needed here: the ENCLOSE and DISCLOSE examples contain a closing
// parenthesis followed by a quote, which would end a raw literal without a delimiter. The examples
// follow the rule that positions start at 1. MID("abcdef", 2, 3) takes positions 2, 3 and 4,
// giving bcd; REPLACE with length 0 at position 3 removes nothing and puts XY before the c; RINSTR
// finds bc at 2 and 5 and returns 5. BIN(5) has no result beside it, as it prints 29 zeros and
// then 101. In DISCLOSE the nesting depth runs 1, 2, 1, 0, so the last parenthesis closes the
// pair.
extern const char help_text_strings[] = R"HELP(>> Strings
_______________________________________________________________________

Positions in strings count from 1. A character is one byte; case mapping
changes only the ASCII letters. White space is the blank, tab, line feed,
vertical tab, form feed and carriage return. A '$' after a function name
is allowed and ignored: LEFT$(S$, 2) is LEFT(S$, 2).
_______________________________________________________________________

ASC(x)

Returns the code (0 to 255) of the first character of the text x; 0 for
the empty text. A number is first turned into its text.

    PRINT ASC("A")          ' -> 65
_______________________________________________________________________

VAL(x)

Returns the numeric value of the text x, always as a real. The whole text
(apart from surrounding white space) must be one number, else VAL is 0.
Prefixes &H, &O, &B, &X and 0X, 0O, 0B, 0H are understood.

    PRINT VAL(" 7 ") + 1    ' -> 8
_______________________________________________________________________

CHR(n)

Returns the one-character string with the code n (modulo 256). CHR(0) is
the empty string.

    PRINT CHR(65)           ' -> A
_______________________________________________________________________

STR(x)

Returns the text of the number x, as PRINT would write it.

    S = STR(12.5)
_______________________________________________________________________

OCT(n)

Returns the octal digits of the 32-bit integer n, taken as unsigned.

    PRINT OCT(8)            ' -> 10
_______________________________________________________________________

HEX(n)

Returns the hexadecimal digits (upper case) of the 32-bit integer n,
taken as unsigned.

    PRINT HEX(255)          ' -> FF
_______________________________________________________________________

BIN(n)

Returns the 32 binary digits of the integer n, most significant first.

    PRINT BIN(5)
_______________________________________________________________________

LCASE(s)
LOWER(s)

Returns a copy of s with the letters A-Z in lower case.

    PRINT LCASE("Hello")    ' -> hello
_______________________________________________________________________

UCASE(s)
UPPER(s)

Returns a copy of s with the letters a-z in upper case.
_______________________________________________________________________

LTRIM(s)

Returns s without its leading white space.
_______________________________________________________________________

RTRIM(s)

Returns s without its trailing white space.
_______________________________________________________________________

TRIM(s)

Returns s without leading and trailing white space.

    PRINT TRIM("  x  ")     ' -> x
_______________________________________________________________________

SQUEEZE(s)

Returns s trimmed, with every run of white space inside it reduced to one
blank. A run between two characters that are neither letters nor digits
is removed.

    PRINT SQUEEZE(" Hi   there ")   ' -> Hi there
_______________________________________________________________________

SPACE(n)
SPC(n)

Returns a string of n blanks.
_______________________________________________________________________

STRING(n, s)
STRING(n, code)

Returns n copies of the text s, or of the character with the given code.
n = 0, an empty s or a missing second argument give "Invalid parameter".

    PRINT STRING(3, "ab")   ' -> ababab
_______________________________________________________________________

LEFT(s [, n])

Returns the first n characters of s (1 when n is omitted); the whole of s
when n is larger than its length.

    PRINT LEFT("abcdef", 3) ' -> abc
_______________________________________________________________________

RIGHT(s [, n])

Returns the last n characters of s (1 when n is omitted).

    PRINT RIGHT("abcdef", 2)   ' -> ef
_______________________________________________________________________

LEFTOF(s, sep)

Returns the part of s before the first occurrence of sep; the empty
string when sep does not occur.

    PRINT LEFTOF("key=value", "=")     ' -> key
_______________________________________________________________________

RIGHTOF(s, sep)

Returns the part of s after the first occurrence of sep; the empty string
when sep does not occur.
_______________________________________________________________________

LEFTOFLAST(s, sep)

Returns the part of s before the last occurrence of sep; the empty string
when sep does not occur.

    PRINT LEFTOFLAST("a/b/c", "/")     ' -> a/b
_______________________________________________________________________

RIGHTOFLAST(s, sep)

Returns the part of s after the last occurrence of sep; the empty string
when sep does not occur.

    PRINT RIGHTOFLAST("/home/me/file.txt", "/")   ' -> file.txt
_______________________________________________________________________

MID(s, start [, len])

Returns at most len characters of s from position start on (up to the end
when len is omitted). A start outside 1 to LEN(s) gives "String: Index out
of range".

    PRINT MID("abcdef", 2, 3)   ' -> bcd
_______________________________________________________________________

REPLACE(s, pos, new [, len])

Returns s with len characters from position pos replaced by new; len is
LEN(new) when omitted. len = 0 inserts; pos = LEN(s) + 1 appends.

    PRINT REPLACE("abcdef", 3, "XY", 0)   ' -> abXYcdef
_______________________________________________________________________

TRANSLATE(s, what [, with])

Returns s with every occurrence of what replaced by with (removed when
with is omitted).

    PRINT TRANSLATE("Hello world", "o", "0")   ' -> Hell0 w0rld
_______________________________________________________________________

CHOP(s)

Returns s without its last character.
_______________________________________________________________________

ENCLOSE(s [, pair])

Returns s between the first and the second character of pair (the first
one twice when pair has one character). Without pair, s is put between
double quotes.

    PRINT ENCLOSE("abc", "()")  ' -> (abc)
_______________________________________________________________________

DISCLOSE(s [, pairs [, ignore]])

Returns the text inside the first enclosing pair of s, nested pairs
counted. pairs and ignore are lists of opening/closing characters; pairs
found inside an ignore pair (for instance quotes) are not counted. Without
pairs, the first character of s chooses: quotes, (), [], {} or <>.

    PRINT DISCLOSE("(a(b)c)")   ' -> a(b)c
_______________________________________________________________________

INSTR([start,] s, find)

Returns the position of the first occurrence of find in s, searching from
position start (1 when omitted); 0 when find does not occur.

    PRINT INSTR("abcabc", "bc")     ' -> 2
_______________________________________________________________________

RINSTR([start,] s, find)

Returns the position of the last occurrence of find in s at or after
position start; 0 when find does not occur.

    PRINT RINSTR("abcabc", "bc")    ' -> 5
_______________________________________________________________________

LEN(x)

Returns the number of characters of a string, of the text of a number, or
the number of elements of an array.
_______________________________________________________________________

EMPTY(x)

Returns 1 for 0, 0.0, the empty string and an array without elements;
otherwise 0.
_______________________________________________________________________

ISARRAY(x)

Returns 1 when x is an array, else 0.
_______________________________________________________________________

ISNUMBER(x)

Returns 1 for a number, and for a string whose whole text is a number
("12", "1e3", "0x1F"); otherwise 0.
_______________________________________________________________________

ISSTRING(x)

Returns 1 for a string that is not a number; otherwise 0.
_______________________________________________________________________

FORMAT(format, value)

Returns the number or string value formatted with the picture format, as
PRINT USING does (see PRINT USING in the Console pages).

    PRINT FORMAT("#,##0.00", 1234.5)   ' -> 1,234.50
_______________________________________________________________________

RUN(command)

Runs command through the system's shell and returns everything it writes
to its standard output. A command that cannot be started gives the error
RUN("command"): FAILED.

    LS = RUN("ls")
_______________________________________________________________________

ENVIRON(name)
ENV(name)

Returns the value of the environment variable name; the empty string when
it is not set. The statement ENVIRON sets a variable (System pages).

    PRINT ENVIRON("HOME")
)HELP";
