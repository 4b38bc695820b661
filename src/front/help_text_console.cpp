/*
 * Supplies the manual pages for console input and output as a single constant text, laid out with
 * a title line, underscore rules, syntax forms and indented samples. It starts with the control
 * codes that printed text may contain, because later topics such as TAB and CAT return codes of
 * that kind. Printing and formatting come next, then line and key input, and last the cursor,
 * colours, text size, sound and waiting. Topics refer to one another and to the graphics and sound
 * pages by name in plain words, so renaming a topic means searching the text for mentions of it;
 * the compiler cannot catch a stale one.
 */
#include "front/help.h"

// The raw literal matters most here: in an ordinary string the \a, \t, \n, \f and \r of the code
// table would turn into the control characters themselves, and the backslash pair that shows a
// string picture would be read as escapes. Blanks are significant too, so reformatting can falsify
// a sample. In the PRINT USING topic, ###,##0 is seven places wide and 1,234 fills five, so two
// blanks of padding join the literal one after "Total", making three before 1,234.50. The array's
// length comes from the literal, including the terminating zero, so edits need no size change.
extern const char help_text_console[] = R"HELP(>> Console
_______________________________________________________________________

Console codes

Text written to the console may contain these codes (ESC is CHR(27)):

    \a  CHR(7)      bell
    \t  CHR(9)      next tab stop
    \n  CHR(10)     new line
    \f  CHR(12)     clear the screen
    \r  CHR(13)     back to the start of the line
    ESC[K           erase to the end of the line
    ESC[nG          cursor to column n (see TAB())
    ESC[0m          attributes off          ESC[1m / ESC[21m  bold on / off
    ESC[4m / ESC[24m underline on / off     ESC[7m / ESC[27m  reverse on / off
    ESC[30m-ESC[37m foreground colour       ESC[40m-ESC[47m   background
                    (black, red, green, brown, blue, magenta, cyan, white)

When the output is not a terminal, the codes produce no bytes.
_______________________________________________________________________

PRINT [USING format;] [expr [, | ; expr ...]] [, | ;]
? [expr ...]

Writes the values to the console. A ',' between items writes a tab, a
';' nothing. A line feed follows unless the statement ends with ',' or
';'. Numbers are written as STR() writes them, arrays as [1,2;3,4].
With USING the numbers and strings are formatted by the format string
(see PRINT USING).

    A = 1
    PRINT "A ="; A; ", A + 1 ="; A + 1     ' -> A =1, A + 1 =2
    PRINT 1; 2;
    PRINT 3                 ' -> 123
_______________________________________________________________________

PRINT USING format; expr [; expr ...]
PRINT USING; expr [; expr ...]

Formats each value by the next picture of format. Number pictures:
# a digit (before the point a blank where there is no digit, after it
nothing), 0 a digit or a zero, . decimal point, , group separator,
+ or - sign position, ^^^^ exponent form. String pictures: & the whole
string, ! its first character, \  \ a field as wide as the two
backslashes and the blanks between. _ makes the next character literal;
other characters are copied. The pictures are reused in turn when there
are more values; PRINT USING; keeps the last format. Values too wide for
their picture are written as stars.

    PRINT USING "Total ###,##0.00"; 1234.5     ' -> Total   1,234.50
    PRINT FORMAT("#.##", 1.5); " "; FORMAT("0.00", 1.5)    ' -> 1.5 1.50
    PRINT USING "+##"; 5    ' -> + 5
    PRINT USING "##"; 123   ' -> **
    PRINT USING "& and !"; "a"; "bcd"    ' -> a and b
_______________________________________________________________________

SPRINT var; [USING format;] expr [, | ; expr ...]

Like PRINT, but the text goes into the string variable var instead of
the console (var is emptied first).

    X = 3
    SPRINT S; "x = "; X;
    PRINT "[" + S + "]"     ' -> [x = 3]
_______________________________________________________________________

INPUT [;] [prompt {; | ,}] var [, var ...]

Reads a line from the keyboard and gives its parts (separated by ',')
to the variables; numbers become numbers, anything else a string. With
one variable the whole line is taken. With prompt; the prompt is
followed by "? ", with prompt, it stands alone; without a prompt "? " is
shown. When the line has too few or too many parts, * REDO FROM START *
is shown and the line is asked again. A leading ';' keeps the cursor on
the line after the input. A variable may be followed by a delimiter
text to use instead of ','.

When standard input is not a terminal (a file or a pipe) the line is
read as it comes and written after the prompt, so the output shows
what was answered: "Name? bob". A program that waits for input after
the end of standard input stops with the error "End of input".

    INPUT "Name"; N$
    INPUT "x, y: ", X, Y
_______________________________________________________________________

SINPUT source; var [, delimiter] [, var ...]

Like INPUT, but takes the text from the string variable source.

    S = "12 apples"
    SINPUT S; N, " ", W
    PRINT N * 2; " "; W     ' -> 24 apples
_______________________________________________________________________

LINE INPUT var
LINEINPUT var

Reads a whole line from the keyboard into the string variable var,
without any conversion.
_______________________________________________________________________

INPUT(n [, file])

Returns n keys read from the keyboard (waiting for each), or n bytes
read from the open file number file (written without '#'); fewer bytes
left in the file is a system error.

    K = INPUT(1)
_______________________________________________________________________

INKEY

Returns the key that is waiting, without waiting: one character, or
CHR(27) followed by one more character for a special key; the empty
string when no key was pressed. The codes of the second character:

    Page Up    1     Page Down  2     Left       4     Right      5
    Up         9     Down      10     Insert    16     Home      17
    End       18     F1 to F10 241 to 250     F11      251     F12  252

Enter gives CHR(13) on a terminal (CHR(10) from a pipe), Tab CHR(9),
Backspace CHR(8), Delete CHR(127) and Escape CHR(27) alone.

    K = INKEY
    IF LEN(K) = 2 THEN IF ASC(MID(K, 2, 1)) = 4 THEN PRINT "Left"
_______________________________________________________________________

CLS

Clears the screen (the graphics screen to the background colour); the
cursor and the graphics position go to the top left corner.
_______________________________________________________________________

LOCATE row, col

Moves the text cursor to row and column, counted from 1.
_______________________________________________________________________

AT x, y

Moves the text cursor to the position x, y: pixels on the graphics
screen, character cells (from 0) on the text screen.
_______________________________________________________________________

COLOR fg [, bg]

Sets the text colours (0 to 15, see the Graphics pages; negative values
are RGB colours). On the graphics screen fg is also the colour of the
drawing statements; on the text screen it is not (see POINT).

    COLOR 14, 1
_______________________________________________________________________

TAB(n)

Returns the console code that moves the cursor to column n.

    PRINT TAB(20); "here"
_______________________________________________________________________

CAT(n)

Returns a console attribute code: 0 all off, 1 / -1 bold on / off,
2 / -2 underline on / off, 3 / -3 reverse on / off; other values give
the empty string.

    PRINT CAT(1); "bold"; CAT(0)
_______________________________________________________________________

XPOS
YPOS

The column and row of the text cursor, counted from 1.
_______________________________________________________________________

TXTW(s)
TEXTWIDTH(s)
TXTH(s)
TEXTHEIGHT(s)

The width and height of the text s on the screen: pixels on the
graphics screen (8 per character, 16 per line), character cells on the
text screen.
_______________________________________________________________________

BEEP

Sounds a short beep: 440 Hz for 1/8 second at volume 75 (see Sound
output).
_______________________________________________________________________

PAUSE [seconds]

Waits for a key; with seconds, at most that long.
_______________________________________________________________________

DELAY ms

Waits ms milliseconds.
)HELP";
