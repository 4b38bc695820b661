/*
 * Holds one page of the built-in help as a single string: random numbers, choosing a value by a
 * condition, array bounds and literals, and the statements that sort, search, swap, split and
 * join. There is no code to run here, only a constant array that other parts of the program can
 * reach by its name. Each entry gives the syntax, a description and, as a rule, an indented
 * example, and a line of underscores divides it from the next.
 */
#include "front/help.h"

// The extern keeps the constant visible to other files, as a const at namespace scope is otherwise
// local to its own. The raw literal ends only at the closing parenthesis, HELP and a quote, so
// quotes and backslashes need no escape and every blank and line break is part of the text. An
// apostrophe starts a remark in the language, so the results after the arrows leave the examples
// runnable. In the dice example RND * 6 stays below 6, INT gives 0 to 5 and adding 1 gives 1 to 6.
// The last SPLIT yields 2 elements because the comma between the quotes does not cut.
extern const char help_text_misc[] = R"HELP(>> Miscellaneous
_______________________________________________________________________

RANDOMIZE [seed]

Starts the random generator again with seed. With a fixed seed RND
gives the same numbers after it in every run. Without a seed the new
start comes from the wall clock's nanoseconds and the process number,
so it differs at every call and in every run. Each run starts that way
by itself: RANDOMIZE is needed only to repeat a sequence.

    RANDOMIZE 7: A = RND
    RANDOMIZE 7: PRINT A = RND      ' -> 1
_______________________________________________________________________

RND

A random real from 0 up to (not including) 1.

    DICE = INT(RND * 6) + 1
    PRINT DICE >= 1 AND DICE <= 6   ' -> 1
_______________________________________________________________________

IF(cond, a, b)
IFF(cond, a, b)

Returns a when cond is true, else b; only the chosen one is evaluated.

    N = 2
    PRINT N; " "; IF(N = 1, "file", "files")   ' -> 2 files
_______________________________________________________________________

LBOUND(array [, dim])
UBOUND(array [, dim])

The lower and upper index bound of the array's dimension dim (1 when
omitted); array must be an array variable.

    DIM A(-4 TO 7)
    PRINT LBOUND(A); " "; UBOUND(A)    ' -> -4 7
_______________________________________________________________________

ARRAY(value [, value ...] [; value ...])
[value, value ...; value ...]

Builds an array; ',' starts the next column, ';' the next row. [...] is
the usual way to write it. Missing values are 0.

    PRINT [1, 2; 3]         ' -> [1,2;3,0]
_______________________________________________________________________

SORT array [USE expr]

Sorts the array variable in ascending order. With USE, expr compares
two elements X and Y: negative when X comes first, 0 when equal,
positive when Y comes first.

    A = ["b", "c", "a"]
    SORT A
    PRINT A                 ' -> [a,b,c]
    SORT A USE Y - X
    PRINT A                 ' -> [c,b,a]
_______________________________________________________________________

SEARCH array, key, var [USE expr]

Stores in var the index of the first element equal to key, or the lower
bound - 1 when there is none. With USE, expr compares the element X
with the key Y and is 0 for a match.

    A = [3, 4, 5]
    SEARCH A, 4, I
    PRINT I                 ' -> 1
_______________________________________________________________________

SWAP a, b

Exchanges the values of two variables.

    A = 1: B = "x": SWAP A, B
    PRINT A; B              ' -> x1
_______________________________________________________________________

SPLIT string, delimiters, array [, pairs] [USE expr]
WSPLIT string, delimiters, array [, pairs] [USE expr]

Cuts string at every character of delimiters into an array of strings.
Text between a pair of quote characters of pairs (for example two
double quotes) is not cut. With USE, every element is replaced by expr
of X (the element). WSPLIT is the same statement.

    SPLIT "a,b;c", ",;", V
    PRINT V                 ' -> [a,b,c]
    SPLIT " a , b ", ",", V USE TRIM(X)
    PRINT V                 ' -> [a,b]
    Q = CHR(34)
    SPLIT "x," + Q + "y,z" + Q, ",", V, Q + Q
    PRINT LEN(V)            ' -> 2
_______________________________________________________________________

JOIN array, delimiter, var

Joins the elements of the array into the string var, with delimiter
between them.

    A = [1, 2, 3]
    JOIN A, "-", S
    PRINT S                 ' -> 1-2-3
)HELP";
