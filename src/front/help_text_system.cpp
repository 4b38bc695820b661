/*
 * Holds the help page for the system side of the language as one constant string: environment
 * variables, dates and times, memory figures, the current source line, and the statements that
 * stop with an error, write to the log or dump the stack. The DATE entry also defines what a date
 * text is, and the JULIAN entry refers back to it instead of repeating the rules. Those rules
 * therefore have to stay in the DATE entry, or the references lead nowhere. Like the other help
 * pages it is plain data with external linkage.
 */
#include "front/help.h"

// The date examples can be checked by hand. February 2000 has 29 days, so 31/2/2000 runs 2 days
// over and becomes the 2nd of March. The text 31/12/99 means 2099, and from 1/1/2000 to that day
// there are 100 * 365 + 25 leap days - 1 = 36524 days, hence -36524. The results -1-1 and 66 are
// two values each, since a semicolon in PRINT puts nothing between them. Three numbers given to
// JULIAN keep their year as it stands, while WEEKDAY adds 2000 to a year below 100, so WEEKDAY(1,
// 1, 0) is the Saturday of 1/1/2000.
extern const char help_text_system[] = R"HELP(>> System
_______________________________________________________________________

ENVIRON "name=value"
ENV "name=value"

Sets (or replaces) an environment variable; commands started later
see it. ENVIRON(name) reads one.

    ENVIRON "GREETING=hello"
    PRINT ENVIRON("GREETING")       ' -> hello
_______________________________________________________________________

DATE

The current date as "DD/MM/YYYY".

Date texts

A date text is day/month/year: three numbers separated by '/', the day
1 to 31 and the month 1 to 12. A year below 100 has 2000 added, so
"1/2/24" is the 1st of February 2024 and "1/1/99" is in 2099, not 1999.
A day beyond the end of its month is not refused: it rolls over into
the next month ("31/2/2000" is the 2nd of March 2000). A text that does
not have that form, or whose day or month is out of range, gives the
error "DATE ERROR".
_______________________________________________________________________

TIME

The current time as "HH:MM:SS".
_______________________________________________________________________

TIMER

The seconds since midnight (an integer).
_______________________________________________________________________

TICKS
TICKSPERSEC

TICKS is the process clock, TICKSPERSEC (91) its ticks per second.

    PRINT TICKSPERSEC       ' -> 91
_______________________________________________________________________

JULIAN(date)
JULIAN(day, month, year)

The Julian day number of a date, given as a date text or as three
numbers. Three numbers with the day outside 1 to 31, the month outside
1 to 12 or a negative year give -1; their year is taken as it stands (24
is the year 24). A day beyond its month's end rolls over, as in a date
text; a bad date text gives "DATE ERROR" (see DATE).

    PRINT JULIAN("1/1/2000")        ' -> 2451545
    PRINT JULIAN(1, 1, 2000) - JULIAN("31/12/99")    ' -> -36524
    PRINT JULIAN(0, 1, 2000); JULIAN(1, 13, 2000)    ' -> -1-1
    PRINT JULIAN("31/2/2000") = JULIAN("2/3/2000")   ' -> 1
_______________________________________________________________________

DATEFMT(format, date)

Formats a date (a "DD/MM/YYYY" text, a Julian day number, or day, month,
year). In format, D is the day, DD the day with two digits, DDD and DDDD
the short and long weekday name; M, MM, MMM, MMMM the same for the month;
YY, YYYY the year with 2 or 4 digits. The fields must be separated by
other characters, which are copied.

    PRINT DATEFMT("DDDD, MMMM D, YYYY", "1/1/2000")  ' -> Saturday, January 1, 2000
    PRINT DATEFMT("D MMM YY", "5/3/2024")            ' -> 5 Mar 24
_______________________________________________________________________

WEEKDAY(date)

The day of the week of a date (as for DATEFMT): 0 Sunday to 6 Saturday;
-1 for an invalid date given as numbers. A year below 100 has 2000
added here in the number form too.

    PRINT WEEKDAY("1/1/2000"); WEEKDAY(1, 1, 0)     ' -> 66
_______________________________________________________________________

DATEDMY date, day, month, year

Takes a date (a "DD/MM/YYYY" text or a Julian day number) apart into
the three variables.

    DATEDMY JULIAN("31/12/2001"), D, M, Y
    PRINT D; "/"; M; "/"; Y         ' -> 31/12/2001
_______________________________________________________________________

FRE(n)

Free memory: FRE(0) the free bytes, FRE(-1) the same divided by 4,
FRE(-2) the free stack bytes.
_______________________________________________________________________

PROGLINE

The number of the source line being run (in an included file, the
line of that file).

    PRINT PROGLINE          ' -> 1
_______________________________________________________________________

RTE expr [, | ; expr ...]

Stops the program with an error message of its own: ERROR AT line,
then the values as PRINT writes them. The exit code is 1.

A run-time error names the file and the line that was running, as
prog.bas:12; a line of an included file is named with that file
(lib/util.bas:3, as written in its #INC: line). A compile error names
the section and the line, as Main:3; its line belongs to the file that
was being read, which the compiler's "File:" line names (run without -q
to see it).

    IF N < 0 THEN RTE "bad value: "; N
_______________________________________________________________________

LOGPRINT [expr [, | ; expr ...]]

Like PRINT, but appends the text to the log file /tmp/vn.log.
_______________________________________________________________________

STKDUMP

Writes the run-time stack (open blocks, GOSUB returns) to the console
and ends the program; an aid for debugging.
)HELP";
