#include "front/help.h"

extern const char help_text_system[] = R"HELP(>> System
_______________________________________________________________________

ENVIRON "name=value"
ENV "name=value"

Sets (or replaces) an environment variable; commands started later
see it. ENVIRON(name) reads one.

    ENVIRON "LANG=C"
_______________________________________________________________________

DATE

The current date as "DD/MM/YYYY".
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

    T = TICKS: PAUSE 1: PRINT (TICKS - T) / TICKSPERSEC
_______________________________________________________________________

JULIAN(date)
JULIAN(day, month, year)

The Julian day number of a date ("DD/MM/YYYY" or three numbers); -1
for an invalid date.

    PRINT JULIAN("1/1/2000")        ' 2451545
_______________________________________________________________________

DATEFMT(format, date)

Formats a date (a "DD/MM/YYYY" text, a Julian day number, or day, month,
year). In format, D is the day, DD the day with two digits, DDD and DDDD
the short and long weekday name; M, MM, MMM, MMMM the same for the month;
YY, YYYY the year with 2 or 4 digits. The fields must be separated by
other characters, which are copied.

    PRINT DATEFMT("DDDD, MMMM D, YYYY", "1/1/2000")
_______________________________________________________________________

WEEKDAY(date)

The day of the week of a date (as for DATEFMT): 0 Sunday to 6 Saturday;
-1 for an invalid date.
_______________________________________________________________________

DATEDMY date, day, month, year

Takes a date (a "DD/MM/YYYY" text or a Julian day number) apart into
the three variables.

    DATEDMY JULIAN("31/12/2001"), D, M, Y
_______________________________________________________________________

FRE(n)

Free memory: FRE(0) the free bytes, FRE(-1) the same divided by 4,
FRE(-2) the free stack bytes.
_______________________________________________________________________

PROGLINE

The number of the source line being run.
_______________________________________________________________________

RTE expr [, | ; expr ...]

Stops the program with an error message of its own: ERROR AT line,
then the values as PRINT writes them. The exit code is 1.

    IF N < 0 THEN RTE "bad value: "; N
_______________________________________________________________________

LOGPRINT [expr [, | ; expr ...]]

Like PRINT, but appends the text to the log file /tmp/vn.log.
_______________________________________________________________________

STKDUMP

Writes the run-time stack (open blocks, GOSUB returns) to the console
and ends the program; an aid for debugging.
)HELP";
