#include "front/help.h"

extern const char help_text_misc[] = R"HELP(>> Miscellaneous
_______________________________________________________________________

RANDOMIZE [seed]

Starts the random generator again with seed (with the clock when no
seed is given). With a fixed seed RND gives the same numbers on every
run.
_______________________________________________________________________

RND

A random real from 0 up to (not including) 1.

    DICE = INT(RND * 6) + 1
_______________________________________________________________________

IF(cond, a, b)
IFF(cond, a, b)

Returns a when cond is true, else b; only the chosen one is evaluated.

    PRINT IF(N = 1, "file", "files")
_______________________________________________________________________

LBOUND(array [, dim])
UBOUND(array [, dim])

The lower and upper index bound of the array's dimension dim (1 when
omitted).

    DIM A(-4 TO 7)
    PRINT LBOUND(A), UBOUND(A)      ' -4    7
_______________________________________________________________________

ARRAY(value [, value ...] [; value ...])
[value, value ...; value ...]

Builds an array; ',' starts the next column, ';' the next row. [...] is
the usual way to write it. Missing values are 0.

    M = [1, 2; 3, 4]
_______________________________________________________________________

SORT array [USE expr]

Sorts the array variable in ascending order. With USE, expr compares
two elements X and Y: negative when X comes first, 0 when equal,
positive when Y comes first.

    SORT A USE Y - X        ' descending
_______________________________________________________________________

SEARCH array, key, var [USE expr]

Stores in var the index of the first element equal to key, or the lower
bound - 1 when there is none. With USE, expr compares the element X
with the key Y and is 0 for a match.

    SEARCH A, 4, I
_______________________________________________________________________

SWAP a, b

Exchanges the values of two variables.
_______________________________________________________________________

SPLIT string, delimiters, array [, pairs] [USE expr]
WSPLIT string, delimiters, array [, pairs] [USE expr]

Cuts string at every character of delimiters into an array of strings.
Text between a pair of quote characters of pairs (for example two
double quotes) is not cut. With USE, every element is replaced by expr
of X (the element). WSPLIT is the same statement.

    SPLIT "a,b;c", ",;", V          ' V is [a,b,c]
    SPLIT " a , b ", ",", V USE TRIM(X)
_______________________________________________________________________

JOIN array, delimiter, var

Joins the elements of the array into the string var, with delimiter
between them.

    A = [1, 2, 3]
    JOIN A, "-", S          ' S is 1-2-3
)HELP";
