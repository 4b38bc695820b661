#include "front/help.h"

extern const char help_text_files[] = R"HELP(>> Files and VFS
_______________________________________________________________________

Files and devices

Files are opened on a number from 1 to 256 (see FREEFILE). Besides
plain files the name given to OPEN can select a device:

    COMn:[baud]         serial port n (9600 baud by default)
    IRDn:[baud]         infrared port n, used like a serial port
    SOCL:host:port      a TCP client connection
    MEMO:name           a memo: the text file name.mem
    PDOC:name           a document in the database file name.pdc

The statements PRINT #, INPUT #, LINE INPUT #, WRITE #, READ #, the
functions INPUT(n, file), EOF and LOF work on all of them; SEEK only on
files. The functions take the file number with or without '#': EOF(1)
and EOF(#1) are the same. Errors of the system are reported as
FS(number): text.
_______________________________________________________________________

OPEN name [FOR {INPUT|OUTPUT|APPEND}] AS #n

Opens the file name on the number n. FOR INPUT reads an existing file,
FOR OUTPUT creates it (an existing file is emptied), FOR APPEND writes
at the end of an existing file; without FOR an existing file is opened
for reading and writing.

    OPEN "data.txt" FOR OUTPUT AS #1
_______________________________________________________________________

CLOSE #n

Closes the file number n. Files still open are closed when the program
ends.
_______________________________________________________________________

PRINT #n, [expr [, | ; expr ...]]
PRINT #n; USING format; expr ...

Writes text to the file number n, as PRINT does on the console.

    PRINT #1, "name"; ","; AGE
_______________________________________________________________________

INPUT #n; var [, var ...]

Reads one line from the file number n and gives its parts (separated
by ',', text in double quotes kept together) to the variables, as
INPUT does.
_______________________________________________________________________

LINE INPUT #n, var

Reads one line of the file number n into the string variable var
(carriage returns are dropped). var becomes -1 when the read fails.

    WHILE NOT EOF(1)
        LINE INPUT #1, L
        PRINT L
    WEND
_______________________________________________________________________

WRITE #n; var [, var ...]

Writes the variables to the file number n as binary records that keep
their type: integers, reals, strings and arrays (with their bounds and
nested arrays). Only variables are allowed.
_______________________________________________________________________

READ #n; var [, var ...]

Reads records written by WRITE # back into the variables, with their
types. A file that holds no such records gives READ: BAD SIGNATURE.
_______________________________________________________________________

SEEK #n, pos

Moves the read and write position of the file number n to the byte pos
(counted from 0).
_______________________________________________________________________

SEEK(n)

Returns the current byte position in the file number n.
_______________________________________________________________________

EOF(n)

Returns 1 when the file number n is at its end, else 0. For serial
ports: the last error number.
_______________________________________________________________________

LOF(n)

Returns the length of the file number n in bytes; for serial ports and
sockets, whether (or how much) data is waiting.
_______________________________________________________________________

FREEFILE

Returns the lowest file number that is not in use.

    F = FREEFILE
    OPEN "log.txt" FOR APPEND AS #F
_______________________________________________________________________

TLOAD file, var [, type]

Loads a text file into var: an array of strings, one per line (type 0
or omitted), or one string holding the whole file (type not 0).

    TLOAD "notes.txt", LINES
_______________________________________________________________________

TSAVE file, var

Saves var as a text file: the elements of an array one per line, any
other value as its text.
_______________________________________________________________________

FILES([pattern])

Returns an array with the names of the files matching the pattern (a
LIKE wildcard, optionally after a directory: "src/*.bas"); without a
pattern every name of the current directory. "memo:*" lists memos.

    FOR F IN FILES("*.bas"): PRINT F: NEXT
_______________________________________________________________________

EXIST(name)

Returns 1 when the file exists, else 0.
_______________________________________________________________________

ISFILE(name)
ISDIR(name)
ISLINK(name)

ISFILE returns 1 for a regular file, ISDIR 2 for a directory, ISLINK 4
for a link; 0 otherwise.
_______________________________________________________________________

ACCESS(name)

Returns the file's mode word as the system reports it (permission bits
and file type); 0 when it does not exist.
_______________________________________________________________________

KILL file

Removes the file; a file that does not exist is ignored.
_______________________________________________________________________

RENAME old, new

Renames (moves) a file.
_______________________________________________________________________

COPY old, new

Copies a file.
_______________________________________________________________________

CHDIR dir
MKDIR dir
RMDIR dir

Change the current directory (CWD follows), create a directory, remove
an empty directory.
_______________________________________________________________________

CHMOD file, mode

Changes the permission bits of the file.

    CHMOD "run.sh", &O755
_______________________________________________________________________

LOCK file

Accepted for compatibility; it does nothing.
_______________________________________________________________________

DIRWALK dir [, wildcard] [USE expr]

Walks the directory tree below dir, depth first: for every entry whose
name matches the wildcard, expr is evaluated with X holding its path.

    FUNC SHOW(P)
        PRINT P
    END
    DIRWALK ".", "*.bas" USE SHOW(X)
)HELP";
