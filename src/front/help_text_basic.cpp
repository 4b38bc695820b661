/*
 * Holds the manual pages for the core statements of a BASIC interpreter as one constant block of
 * text, with no logic of its own. A ">>" title line comes first, then topics separated by
 * underscore rules: assignment and arrays, then branches and loops, jumps and routines, and
 * finally data, program control and tracing. Within a topic the syntax forms stand at the left
 * margin, the explanation follows after a blank line, and sample code is indented by four spaces
 * with its printed result after "' ->". Nothing here is computed or checked against the
 * interpreter, so a change in a statement's behaviour needs a matching edit here.
 */
#include "front/help.h"

// The extern is needed because a const array at namespace scope otherwise has internal linkage in
// C++, and other source files could not link to it. The raw literal keeps quotes and line breaks
// as typed and ends only at the closing parenthesis followed by HELP and a quote, so that sequence
// must not occur in the text. Sample results need working out by hand when edited: in the INSERT
// topic, "p" goes in at index 1 of [x,1,2], then "q" at the same index pushes it right, giving
// [x,q,p,1,2]; the DIM result 1010 is 10, 1 and 0 printed without gaps.
extern const char help_text_basic[] = R"HELP(>> Basic commands
_______________________________________________________________________

LET var = expr
var = expr

Assigns the value of expr to the variable or array element var; LET is
optional. An array value is copied whole. Assigning to a constant gives
"CANNOT USE CONSTANT".

    LET A = 5
    DIM B(2): B(2) = "two"
    PRINT A; B(2)           ' -> 5two
_______________________________________________________________________

CONST name = expr

Assigns like LET and marks the variable as a constant that LET cannot
change (a later CONST can).

    CONST MAXN = 100
    PRINT MAXN * 2          ' -> 200
_______________________________________________________________________

DIM var[([lower TO] upper [, ...])] [, ...]

Declares arrays of up to six dimensions; the lower bound is the OPTION
BASE value when it is not given. All elements start as 0. DIM A without
bounds makes A an empty array.

    DIM A(10), M(1 TO 3, 1 TO 3), L
    PRINT UBOUND(A); LBOUND(M, 2); LEN(L)     ' -> 1010
_______________________________________________________________________

REDIM var([lower TO] upper [, ...]) [, ...]

Changes the dimensions of an array and keeps its first elements (in
storage order); new elements are 0. On a non-array it acts like DIM.

    A = [1, 2, 3]: REDIM A(4)
    PRINT A                 ' -> [1,2,3,0,0]
_______________________________________________________________________

ERASE var [, var ...]

An array becomes the empty array; any other variable becomes 0.

    A = [1, 2]: S = "x": ERASE A, S
    PRINT A; S              ' -> []0
_______________________________________________________________________

APPEND var, value [, value ...]
var << value

Adds the values at the end of the array var. A variable that is not an
array first becomes an array of one element.

    A = [5]
    APPEND A, 1, 2
    PRINT A                 ' -> [5,1,2]
_______________________________________________________________________

INSERT var, pos, value [, value ...]

Inserts the values into the array var before the element at index pos
(each value at the same position, so several values end up in reverse
order); a pos past the end appends.

    A = [1, 2]
    INSERT A, 0, "x"
    PRINT A                 ' -> [x,1,2]
    INSERT A, 1, "p", "q"
    PRINT A                 ' -> [x,q,p,1,2]
_______________________________________________________________________

DELETE var, pos [, count]

Removes count elements (1 when omitted) from the array var, starting at
index pos. Elements outside the array give "Out of range".

    A = [10, 20, 30, 40]
    DELETE A, 1, 2
    PRINT A                 ' -> [10,40]
_______________________________________________________________________

IF expr THEN statement [ELSE statement]
IF expr [THEN]
    ...
ELIF expr [THEN]
ELSEIF expr [THEN]
    ...
ELSE
    ...
ENDIF
FI

The one-line form runs the statements after THEN when expr is true (not
zero; a non-empty string), else those after ELSE; a number after THEN or
ELSE is a GOTO target. The block form runs the first branch whose
condition is true, or the ELSE branch. ELSEIF is ELIF, FI is ENDIF.

    A = 2
    IF A > 0 THEN PRINT "positive" ELSE PRINT "not positive"   ' -> positive
    IF A = 1
        PRINT "one"
    ELIF A = 2
        PRINT "two"         ' -> two
    ELSE
        PRINT "many"
    ENDIF
_______________________________________________________________________

FOR var = start TO limit [STEP step]
    ...
NEXT [var]

Repeats the body while var has not passed limit, adding step (1 when
omitted) at each NEXT. With a negative step it counts down. The limit
and the step are evaluated again at every pass. After the loop var has
gone one step past the last value it took; a loop whose start is beyond
the limit runs no pass and leaves var at start + step. The variable
after NEXT is ignored. The limit and the step may not be left out.

    FOR I = 3 TO 1 STEP -1: PRINT I;: NEXT: PRINT     ' -> 321
    PRINT I                 ' -> 0
_______________________________________________________________________

FOR var IN array
    ...
NEXT

Runs the body once for every element of the array, with var holding a
copy of the element.

    S = ""
    FOR C IN ["red", "green", "blue"]
        S = S + LEFT(C, 1)
    NEXT
    PRINT S                 ' -> rgb
_______________________________________________________________________

WHILE expr
    ...
WEND

Repeats the body while the number expr is not zero; the test comes
before each pass.

    I = 0
    WHILE I < 10: I ++: WEND
    PRINT I                 ' -> 10
_______________________________________________________________________

REPEAT
    ...
UNTIL expr

Repeats the body until expr is not zero; the body runs at least once.

    N = 0
    REPEAT
        N += 5
    UNTIL N > 12
    PRINT N                 ' -> 15
_______________________________________________________________________

EXIT [FOR|LOOP|SUB|FUNC]

Leaves a block early. EXIT alone leaves the innermost loop (FOR, WHILE
or REPEAT), GOSUB subroutine or user routine; EXIT FOR leaves the
innermost FOR, EXIT LOOP the innermost WHILE or REPEAT, EXIT SUB and
EXIT FUNC return from the routine.
_______________________________________________________________________

LABEL name

Defines a label for GOTO, GOSUB and RESTORE. A number at the start of a
line is a label too.

    LABEL again
_______________________________________________________________________

GOTO label

Continues the program at the label (a LABEL name or a line number).
Blocks that the jump leaves are closed.
_______________________________________________________________________

GOSUB label
RETURN

GOSUB calls the subroutine that starts at label; RETURN goes back to
the statement after the GOSUB.

    GOTO start
    LABEL show: PRINT "here": RETURN        ' -> here
    LABEL start: GOSUB show: PRINT "back"   ' -> back
_______________________________________________________________________

ON expr GOTO label1 [, label2 ...]
ON expr GOSUB label1 [, label2 ...]

Jumps to (or calls) the first, second ... label when expr is 1, 2 ...;
other values give the error ON x GOTO: OUT OF RANGE (ON x GOSUB: OUT OF
RANGE).

    ON CHOICE GOSUB addit, delit, listit
_______________________________________________________________________

SUB name [(par1 [, par2 ...])]
    ...
END

Defines a procedure, called with its name followed by the arguments
(NAME 1, 2). A parameter written BYREF name or
@name refers to the caller's variable; the others are copies.

    SUB SWAPIT(BYREF A, BYREF B)
        LOCAL T
        T = A: A = B: B = T
    END
    X = 1: Y = 2
    SWAPIT X, Y
    PRINT X; Y              ' -> 21
_______________________________________________________________________

FUNC name [(par1 [, par2 ...])]
    ...
    name = result
END
DEF name [(par1 [, par2 ...])] = expr

Defines a function; it returns the value assigned to its own name (0
when none is). DEF is FUNC; the one-line form with '=' defines the whole
function.

    DEF SQUARE(X) = X * X
    PRINT SQUARE(4)         ' -> 16
_______________________________________________________________________

BYREF name
@name

Marks a parameter of a SUB or FUNC as passed by reference: changes of
it inside the routine change the caller's variable or array element.
The argument must be a variable.
_______________________________________________________________________

LOCAL var [, var ...]

Inside a SUB or FUNC: declares variables private to the routine; they
start as 0 and disappear when it returns.

    SUB S
        LOCAL Q
        Q = 5
    END
    Q = 3: S
    PRINT Q                 ' -> 3
_______________________________________________________________________

DECLARE SUB name
DECLARE FUNC name

Declares a routine that is defined further down; not needed normally,
since the compiler knows all routines in advance.
_______________________________________________________________________

END [exitcode]
STOP [exitcode]

Ends the program; the optional number becomes the process exit code.
Inside a SUB or FUNC, END closes its definition.

    END 3
_______________________________________________________________________

READ var [, var ...]
DATA constant [, constant ...]
RESTORE label

DATA lists constants: numbers, strings in quotes, or bare words (which
are stored in capitals). READ takes the next ones into variables;
RESTORE makes the next READ start at the DATA after label. Reading past
the last constant gives READ: OUT OF RANGE(DATA).

    DATA 1, 2, "three"
    READ A, B, C
    PRINT A + B; C          ' -> 3three
_______________________________________________________________________

REM text
' text

A remark: the rest of the line is ignored.
_______________________________________________________________________

CHAIN file

Replaces the running program by the program in file (".bas" is added
when the name has no '.'); variables start new, open files and COMMAND
stay.

    CHAIN "next"
_______________________________________________________________________

RUN command
EXEC command

RUN runs command through the system's shell and waits for it; a failing
command gives RUN/EXEC"command" FAILED. EXEC replaces the interpreter
by the command. See also the function RUN().

    RUN "ls -l"
_______________________________________________________________________

TRON
TROFF

Turns line tracing on and off: while it is on, the number of every line
reached is written as <n>, also when a jump or a return lands inside a
line.
_______________________________________________________________________

IMPORT

Reserved for modules, which are not supported.
)HELP";
