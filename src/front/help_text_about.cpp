/*
 * Holds the reference text of the first help category as one constant string, which the category
 * table shows as page 'a' and the keyword search scans together with the other categories. The
 * text is data with a layout that the search depends on: a line with ">>" opens a section, a long
 * underscore rule and a blank line come before an entry, and the entry's names stand in capitals
 * at the start of a line. Syntax lines and examples are indented, which keeps them from being
 * taken for names. Changing that layout changes what a search finds and where its output stops.
 */
#include "front/help.h"

// A raw literal, so quotes and backslashes stand as they print, and only )HELP" ends it. A ">>"
// inside an entry would cut its search output short, as would 30 underscores in a row. Searching
// MOD prints from its blank line to the next rule; searching % starts at the % line below it.
// Titles in mixed case, such as "Nested arrays", are not reached by a search, which is upper-cased
// first. The 2049 under VNVER repeats VN_VERSION_WORD by hand (8 * 256 + 1), so both change
// together. Keep the final line feed: the next category is appended directly.
extern const char help_text_about[] = R"HELP(>> About language (generic nots, operators, etc)
_______________________________________________________________________

Notes for beginners

A program is a plain text file, usually with the extension .bas, run as
    vornrun prog.bas
The whole file is compiled first, then run. Keywords and variable names
may be written in any case (outside strings everything is upper-cased).
Several statements may share a line when separated by ':'; a line that
ends with '&' continues on the next line. Line numbers are optional and
work as labels. A remark starts with ' or REM; lines starting with '#'
are ignored, so a script of its own begins with the line
#!/usr/bin/env -S vornrun -q

In the examples of these pages a remark ' -> shows the line that the
statement prints; such an example runs as it stands.

    PRINT "Hello, world"    ' -> Hello, world
_______________________________________________________________________

Limits

Integers are signed 32-bit numbers and wrap around; reals are 64-bit
floating point numbers. Strings are byte strings of any length. Arrays
have up to six dimensions and may hold arrays. Names are at most 32
characters. A source line (after joining '&' lines) holds at most 4095
characters; a statement takes at most 256 arguments. The run-time stack
holds 255 entries: every open block (IF, FOR, WHILE, REPEAT), GOSUB
return, routine call, argument and LOCAL variable takes one until it
ends. So recursion has a depth limit: a function of one parameter that
calls itself inside an IF goes about 84 levels deep (three entries a
level) before "Stack overflow".
_______________________________________________________________________

Constants and variables

Numbers: 12, -3, 1.5, 2E-3; hexadecimal &HFF or 0XFF, octal &O17 or
0O17, binary &B101 or 0B101 (&X is hexadecimal as well). Strings are
written between double quotes: "text". A string cannot hold a double
quote written inside it; join CHR(34) instead. Arrays: [1, 2, 3]; a ';'
starts a new row: [1, 2; 3, 4].

    PRINT "say " + CHR(34) + "hi" + CHR(34)   ' -> say "hi"

A variable is created by its first use and holds an integer, a real, a
string or an array; its type follows the value assigned. A '$' at the
end of a name makes another name: A and A$ are two variables. Only the
text system variables OSNAME, CWD, HOME and COMMAND may be written with
or without the '$'. Variables used inside a SUB or FUNC are global
unless declared with LOCAL.

    A = 1: A$ = "one"
    PRINT A; " "; A$        ' -> 1 one
_______________________________________________________________________

>> System variables
_______________________________________________________________________

OSVER

The version of the operating system (major version * 256 + minor).
_______________________________________________________________________

OSNAME

The name of the operating system, a string.
_______________________________________________________________________

VNVER

The interpreter's version as an integer: 2049 (&H0801) for 0.8.1.
_______________________________________________________________________

PI

The real 3.141592653589793.
_______________________________________________________________________

XMAX
YMAX

The largest x and y of the screen: pixels on the graphics screen (option
-g, 639 and 479 by default), character cells on the text screen.

    PRINT XMAX; " "; YMAX   ' -> 79 23
_______________________________________________________________________

BPP

Bits per pixel of the screen: 4 on both screens, whatever the bits
given to -x or VNGRAF.

    PRINT BPP               ' -> 4
_______________________________________________________________________

TRUE
FALSE

The integers 1 and 0.
_______________________________________________________________________

LINECHART
BARCHART

The chart types of CHART: 1 and 2.
_______________________________________________________________________

CWD

The current directory, ending with '/'. CHDIR updates it.
_______________________________________________________________________

HOME

The home directory, a string.
_______________________________________________________________________

COMMAND

The program parameters given after the file name on the command line,
joined with single blanks.

Options are still recognised among them: parameters that begin with '-'
go after "--". With vornrun prog.bas a b -- -c, COMMAND is "a b -c".
_______________________________________________________________________

X
Y
Z

Ordinary variables that carry the arguments of a USE expression: X the
element (or first value), Y the second value, Z the third. Their old
values are restored after each evaluation.
_______________________________________________________________________

>> Operators
_______________________________________________________________________

Operators by priority, from the loosest to the tightest binding:

    logical     AND && OR || XOR EQV IMP NAND NOR XNOR BAND & BOR |
    comparison  = < > <= =< >= => <> != IN LIKE
    additive    + -
    multiplic.  * / \ % MOD MDL
    power       ^
    unary       - + NOT ! ~
    ( )         groups

All binary operators are left-associative. A unary operator applies to
the operand that follows it, power included: -X^2 is (-X)^2, and NOT A
AND B is (NOT A) AND B.
_______________________________________________________________________

+
    a + b

Adds numbers (integers give an integer, with a real involved a real);
joins strings; with two arrays adds them element by element.

    PRINT "ab" + "cd"       ' -> abcd
_______________________________________________________________________

-
    a - b
    -a

Subtraction; with two arrays element by element. With strings their
integer values are subtracted. A leading '-' negates (also arrays).
_______________________________________________________________________

*
    a * b

Multiplication, always a real. Two arrays give the matrix product; a
number and an array scale every element.

    PRINT [1, 2; 3, 4] * [5; 6]      ' -> [17;39]
_______________________________________________________________________

/
    a / b

Division, always a real. A zero divisor gives "Division by zero".
_______________________________________________________________________

\
    a \ b

Integer division: both values are cut to integers, the quotient is
truncated toward zero.

    PRINT 7 \ 2; " "; -7 \ 2      ' -> 3 -3
_______________________________________________________________________

MOD
%
    a MOD b
    a % b

Remainder of the integer division; the sign follows a.

    PRINT 7 MOD -2; " "; -7 % 2     ' -> 1 -1
_______________________________________________________________________

MDL
    a MDL b

Modulus with the sign of the divisor.

    PRINT -7 MDL 3; " "; 7 MDL -3   ' -> 2 -2
_______________________________________________________________________

^
    a ^ b

Power, always a real. See also POW().

    PRINT 2 ^ 10            ' -> 1024
_______________________________________________________________________

=
<
>
<=
>=
<>
    a = b, a < b, a > b, a <= b (a =< b), a >= b (a => b), a <> b (a != b)

Comparisons give 1 (true) or 0 (false). Numbers compare by value,
strings byte by byte; a number is smaller than a non-numeric string.
In an assignment the first '=' is the assignment itself.
_______________________________________________________________________

AND
&&
    a AND b
    a && b

Logical AND: 1 when both a and b are nonzero, else 0.
_______________________________________________________________________

OR
||
    a OR b
    a || b

Logical OR: 1 when a or b is nonzero, else 0.
_______________________________________________________________________

NOT
!
    NOT a
    !a

Logical NOT: 1 when a is 0, else 0.
_______________________________________________________________________

~
    ~a

Bitwise NOT of the integer a.
_______________________________________________________________________

BAND
&
    a BAND b
    a & b

Bitwise AND of two integers.

    PRINT 2 BAND 6          ' -> 2
_______________________________________________________________________

BOR
|
    a BOR b
    a | b

Bitwise OR of two integers.

    PRINT 2 BOR 4           ' -> 6
_______________________________________________________________________

XOR
    a XOR b

Bitwise exclusive OR.

    PRINT 5 XOR 3           ' -> 6
_______________________________________________________________________

EQV
    a EQV b

Bitwise equivalence: a bit is set where the bits of a and b are equal.
_______________________________________________________________________

IMP
    a IMP b

Bitwise implication: a bit is set where a's bit is 0 or b's bit is 1.
_______________________________________________________________________

NAND
    a NAND b

Bitwise NOT (a AND b).
_______________________________________________________________________

NOR
    a NOR b

Bitwise NOT (a OR b).

    PRINT 5 NOR 3           ' -> -8
_______________________________________________________________________

XNOR
    a XNOR b

Bitwise NOT (a XOR b).
_______________________________________________________________________

IN
    a IN b

Membership, 1 or 0. When b is an array: a equals one of its elements.
When b is a string: a (or the text of a number a) is a non-empty part
of it. When b is a number: a equals b.

    IF "cd" IN "abcde" THEN PRINT "yes"       ' -> yes
    X = 5
    IF X IN [1, 5, 7] THEN PRINT "one of them"    ' -> one of them
_______________________________________________________________________

LIKE
    a LIKE pattern

1 when the text a matches the wildcard pattern, else 0. In a pattern
'?' is any one character, '*' any sequence, [abc] or [a-z] one character
of a set, [!abc] or [^abc] one character not in the set, and a backslash
makes the next character literal. The match is case-sensitive. For an
array a every element must match.

    NAME = "demo.Bas"
    IF NAME LIKE "*.[bB][aA][sS]" THEN PRINT "a program"   ' -> a program
_______________________________________________________________________

>> Special characters
_______________________________________________________________________

Special characters

    '        remark to the end of the line
    ?        short for PRINT
    :        separates statements on one line
    &        at the end of a line: the line continues on the next one
    "        encloses a string
    [ ]      an array: [1, 2; 3, 4]
    #        before a file number (PRINT #1, ...); at the start of a
             line a meta-command or an ignored line
    $        at the end of a name: another variable (A$ is not A);
             after a function name it is ignored (LEFT$ is LEFT)
    @        before a parameter name: BYREF (SUB S(@A))
_______________________________________________________________________

>> The OPTION keyword
_______________________________________________________________________

OPTION BASE n

Sets the lower bound of arrays declared without one (DIM A(5) has the
elements n to 5); 0 by default.
_______________________________________________________________________

OPTION UICS {CHARS|PIXELS}

Sets the unit of the positions of BUTTON and TEXT: character cells or
pixels (the default).
_______________________________________________________________________

OPTION PREDEF QUITE

Read while the program is compiled: from then on the compiler's
messages, the DONE line and the memory report are left out, as with the
option -q. The banner and the first compiler line come before the
program is read, so they still appear; only -q silences them.
_______________________________________________________________________

OPTION PREDEF COMMAND text

Sets the system variable COMMAND to text (upper-cased, as all source
text outside strings).
_______________________________________________________________________

OPTION IMPORT name

Accepted and ignored (modules are not supported).
_______________________________________________________________________

>> Meta-commands
_______________________________________________________________________

#INC:file
#INC:"file"

Includes another source file at this point; ".bas" is added when the
name has no '.'. Without quotes the name is upper-cased like the rest of
the line. The included code runs before the code of the including file.
A run-time error in included code names the included file and its own
line (lib/util.bas:3). A compile error names its section and line
(Main:3); the line counts in the file that the compiler's last "File:"
line names, so run without -q to see which file it is.

    #inc:"lib/util.bas"
_______________________________________________________________________

#sec:name
#!

Other lines that begin with '#' are ignored, such as section marks and
the first line of a script (#!/usr/bin/env -S vornrun -q).
_______________________________________________________________________

>> Arrays and matrices
_______________________________________________________________________

Arrays and matrices

Arrays are declared with DIM (or created by an array literal, APPEND,
SPLIT, FILES() ...); indexes start at the OPTION BASE value unless a
lower bound is given with TO. A(i, j) is an element; A alone or A() is
the whole array. Assigning an array copies it.

Arrays of one or two dimensions are matrices for the operators + - *
and the functions INVERSE, DETERM and LINEQN. [1, 2; 3, 4] is a 2x2
matrix, [1; 2; 3] a column of three rows. The results of matrix
operators are two-dimensional arrays.

PRINT writes an array as [1,2;3,4].

    DIM A(1, 1)
    A(0, 0) = 5
    PRINT A                 ' -> [5,0;0,0]
    PRINT [1, 2; 3, 4] - [1, 1; 1, 1]     ' -> [0,1;2,3]
_______________________________________________________________________

Nested arrays

An element may itself be an array; its elements are reached with a
second index group: A(1)(0).

    A = [1, [2, 3]]
    PRINT A(1)(0)           ' -> 2
_______________________________________________________________________

>> Pseudo-operators
_______________________________________________________________________

<<
++
--
+=
    var << value
    var ++, var --
    var p= value   (p is one of + - * / \ ^ % & |)

Short forms of assignments: A << 5 appends 5 to the array A (see
APPEND); X ++ is X = X + 1, X -- is X = X - 1; X += 4 is X = X + 4,
X *= 2 is X = X * 2 and so on. The text after the operator is put
behind it as written, so X *= 2 + 1 is X = X * 2 + 1. All the forms
work on array elements too (A(I) += 1); the index is worked out once.

    X = 5: X *= 2 + 1
    PRINT X                 ' -> 11
    A = [1, 2]: A(1) ++: A << 7
    PRINT A                 ' -> [1,3,7]
_______________________________________________________________________

>> Subroutines and functions
_______________________________________________________________________

Subroutines and functions

SUB and FUNC define routines with parameters; they are called by name.
Parameters are copies of the arguments unless written with BYREF or '@'.
A function returns the value assigned to its own name. Routines may be
nested and recursive; a nested routine is known inside its parent only.
GOSUB and RETURN jump to labels without parameters.

    FUNC F(X)
        F = X * 2
    END
    SUB SHOW(A)
        PRINT A             ' -> 42
    END
    SHOW F(21)
_______________________________________________________________________

USE
    statement ... USE expression

Gives an expression to a statement that applies it to values: SPLIT
and DIRWALK (X is the element or path), SORT and SEARCH (X and Y are the
values compared), ROOT and DERIV (X is the argument), DIFFEQN (X and Y),
PLOT.

    A = [2, 3, 1]
    SORT A USE Y - X
    PRINT A                 ' -> [3,2,1]
_______________________________________________________________________

DO
    IF expr THEN ... , FOR ... DO statement, WHILE expr DO statement

Writes a block with one statement on one line: the statement after DO
is the body and the block is closed at once.

    I = 0
    WHILE I < 4 DO I ++
    PRINT I                 ' -> 4
_______________________________________________________________________

>> Keywords inside statements
_______________________________________________________________________

THEN
    IF expr THEN statement [ELSE statement]

Ends the condition of IF and ELIF; see IF.
_______________________________________________________________________

TO
    FOR var = start TO limit, DIM var(lower TO upper)

Separates the start and the limit of FOR, and the lower and upper
bound of a DIM or REDIM dimension.
_______________________________________________________________________

STEP
    FOR var = start TO limit STEP step, PSET STEP x, y

The increment of a FOR loop; before a point of a graphics statement it
makes the point relative to the current position.
_______________________________________________________________________

USING
    PRINT USING format; ...

Formats the values of PRINT, PRINT #, SPRINT and LOGPRINT; see PRINT
USING.
_______________________________________________________________________

AS
OUTPUT
    OPEN name [FOR {INPUT|OUTPUT|APPEND}] AS #n

The words of OPEN: FOR INPUT reads a file, FOR OUTPUT writes a new one,
FOR APPEND writes at the end, AS gives the file number.
_______________________________________________________________________

LOOP
    EXIT LOOP

Used with EXIT: leave the innermost WHILE or REPEAT loop.
_______________________________________________________________________

OFF
    PEN OFF

Turns the mouse off; PEN ON turns it on again.
_______________________________________________________________________

>> Notes
_______________________________________________________________________

Reserved words

SHARED and ACCESS are reserved words that no statement takes; OPEN
does not accept them (ACCESS(name) is a file function).
Modules are not supported: the option -m only prints a message.
_______________________________________________________________________

Truth values

A number is true when it is nonzero. In IF a string is true when it is
not empty; WHILE, UNTIL and the like need a number.

    IF "" THEN PRINT "text" ELSE PRINT "empty"   ' -> empty
)HELP";
