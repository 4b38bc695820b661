/*
 * Holds the manual text for the BASIC file statements and functions as one constant character
 * array; nothing here runs. The text starts with the rules for file numbers and device names,
 * which the later entries rely on, then goes from opening, reading and writing by number to
 * whole-file loads, directory changes and tree walking. An entry puts its syntax first, then
 * behaviour and error messages, and many end in a small program whose expected output follows the
 * mark ' ->. These programs close the numbers they open and remove the files and directories they
 * create, so one can run after another in the same directory.
 */
#include "front/help.h"

// In C++ a const object at namespace scope is local to its source file unless marked extern; with
// an initialiser the line is still the definition. The raw literal keeps line breaks, indentation
// and double quotes as typed, and a backslash would be plain text; only )HELP" ends it. The >>
// title follows the parenthesis directly, because a line break there would become an empty first
// line of the text. A rule of underscores separates entries but does not follow the last, so an
// entry appended at the end needs its own rule before it. Example results count line feeds: "abc"
// printed to a file gives LOF 4.
extern const char help_text_files[] = R"HELP(>> Files and VFS
_______________________________________________________________________

Files and devices

Files are opened on a number from 1 to 256 (see FREEFILE); another
number gives FS: INVALID USER HANDLE. A name whose fifth character is
':' selects a device (the first four letters in any case):

    COMn:[baud]     serial port n, a digit (9600 baud by default): the
                    device named by the variable VNCOMn, else
                    /dev/ttyS(n-1); COM0: is /dev/ttyS9
    IRDn:[baud]     infrared port n, used like a serial port: the
                    device in VNIRDn, else /dev/ircomm(n-1)
    SOCL:host:port  a TCP client connection
    MEMO:name       a memo: the text file name.mem
    PDOC:name       a document in the database file name.pdc

Any other such name gives UNKNOWN DEVICE OR FS. PRINT #, INPUT #,
LINE INPUT #, WRITE #, READ #, INPUT(n, file), EOF and LOF work on all
of them; SEEK # on files, memos and documents, SEEK() only on files
(elsewhere: Unsupported). The functions take the file number with or
without '#': EOF(1) and EOF(#1) are the same. Errors of the system are
reported as FS(number): text, for example FS(2): NO SUCH FILE OR
DIRECTORY.

A socket name without a port gives SOCL: NO PORT IS SPECIFIED, a host
that does not answer SOCL: CONNECTION ERROR. A document is unpacked
into a private temporary file (in TMPDIR, else /tmp) while it is open
and packed back when it is closed after OUTPUT, APPEND or writing;
opening a missing document creates an empty one.
_______________________________________________________________________

OPEN name [FOR {INPUT|OUTPUT|APPEND}] AS [#]n

Opens the file name on the number n. FOR INPUT reads an existing file,
FOR OUTPUT creates it (an existing file is emptied), FOR APPEND writes
at the end of an existing file; without FOR an existing file is opened
for reading and writing. A missing file (except with OUTPUT) gives
FS(2): NO SUCH FILE OR DIRECTORY, a number in use OPEN: FILE IS
ALREADY OPENED.

    OPEN "data.txt" FOR OUTPUT AS #1
    PRINT #1, "one"
    CLOSE #1
    OPEN "data.txt" FOR APPEND AS #1
    PRINT #1, "two"
    CLOSE #1
    TLOAD "data.txt", L
    PRINT L                          ' -> [one,two]
    KILL "data.txt"
_______________________________________________________________________

CLOSE [#n [, #n ...]]

Closes the file numbers given, or every open file without a number.
Closing a number that is not open gives CLOSE: FILE IS NOT OPENED.
Files still open are closed when the program ends.
_______________________________________________________________________

PRINT #n, [expr [, | ; expr ...]]
PRINT #n; USING format; expr ...

Writes text to the file number n, as PRINT does on the console (','
writes a tab); PRINT #n alone writes a line feed.

    OPEN "p.txt" FOR OUTPUT AS #1
    PRINT #1, "age"; ","; 42
    PRINT #1; USING "##.#"; 3.14159
    CLOSE #1
    TLOAD "p.txt", L
    PRINT L                          ' -> [age,42, 3.1]
    KILL "p.txt"
_______________________________________________________________________

INPUT #n; var [, var ...]

Reads one line from the file number n and gives its parts (separated
by ',', text in double quotes kept together with its quotes) to the
variables, as INPUT does; numbers become numbers.

    OPEN "i.txt" FOR OUTPUT AS #1
    PRINT #1, "ann,42"
    CLOSE #1
    OPEN "i.txt" FOR INPUT AS #1
    INPUT #1; N, A
    CLOSE #1
    PRINT N; " "; A + 1              ' -> ann 43
    KILL "i.txt"
_______________________________________________________________________

LINE INPUT #n, var

Reads one line of the file number n into the string variable var
(carriage returns are dropped); at the end of the file var becomes the
empty string, and -1 when the read fails. On a number that is not open
it does nothing.

    OPEN "l.txt" FOR OUTPUT AS #1
    PRINT #1, "first": PRINT #1, "second"
    CLOSE #1
    OPEN "l.txt" FOR INPUT AS #1
    S = ""
    WHILE NOT EOF(1)
        LINE INPUT #1, L
        S = S + L + ";"
    WEND
    CLOSE #1
    PRINT S                          ' -> first;second;
    KILL "l.txt"
_______________________________________________________________________

WRITE #n; var [, var ...]

Writes the variables to the file number n as binary records that keep
their type: integers, reals, strings and arrays (with their bounds and
nested arrays). Only variables are allowed (else WRITE: ONLY VARIABLES
ARE ALLOWED).

    A = 5: B = "Hi": C = [1.5, [2, "x"]]
    OPEN "r.dat" FOR OUTPUT AS #1
    WRITE #1; A, B, C
    PRINT LOF(1)                     ' -> 93
    CLOSE #1
    OPEN "r.dat" FOR INPUT AS #1
    READ #1; P, Q, R
    CLOSE #1
    PRINT P; " "; Q; " "; R          ' -> 5 Hi [1.5,[2,x]]
    KILL "r.dat"
_______________________________________________________________________

READ #n; var [, var ...]

Reads records written by WRITE # back into the variables, with their
types. A file that holds no such records gives READ: BAD SIGNATURE;
reading past the last record is a system error (FS(5): ...).
_______________________________________________________________________

SEEK #n, pos

Moves the read and write position of the file number n to the byte pos
(counted from 0); SEEK: FILE IS NOT OPENED when n is not open.
_______________________________________________________________________

SEEK(n)

Returns the current byte position in the file number n.

    OPEN "s.txt" FOR OUTPUT AS #1
    PRINT #1, "abcdef";
    SEEK #1, 2
    PRINT SEEK(1); " "; INPUT(3, 1)  ' -> 2 cde
    CLOSE #1
    KILL "s.txt"
_______________________________________________________________________

EOF(n)

Returns 1 when the file number n is at its end, else 0. Serial ports:
the error number of the last failed operation (0 while none failed);
sockets: 1 when the last read got nothing.
_______________________________________________________________________

LOF(n)

Returns the length of the file number n in bytes; for serial ports 1
when a byte is waiting, else 0; for sockets the number of bytes
waiting.

    OPEN "e.txt" FOR OUTPUT AS #1
    PRINT #1, "abc"
    PRINT LOF(1); " "; EOF(1)        ' -> 4 1
    SEEK #1, 0
    PRINT EOF(1)                     ' -> 0
    CLOSE #1
    KILL "e.txt"
_______________________________________________________________________

FREEFILE

Returns the lowest file number that is not in use.

    F = FREEFILE
    OPEN "log.txt" FOR OUTPUT AS #F
    PRINT F; " "; FREEFILE           ' -> 1 2
    CLOSE #F
    KILL "log.txt"
_______________________________________________________________________

TLOAD file, var [, type]

Loads a text file into var: an array of strings, one per line (type 0
or omitted; carriage returns are dropped), or one string holding the
whole file (type not 0).

    OPEN "n.txt" FOR OUTPUT AS #1
    PRINT #1, "a": PRINT #1, "b"
    CLOSE #1
    TLOAD "n.txt", L
    TLOAD "n.txt", T, 1
    PRINT L; " "; LEN(T)             ' -> [a,b] 4
    KILL "n.txt"
_______________________________________________________________________

TSAVE file, var

Saves the variable var as a text file (an existing one is replaced):
the elements of an array one per line, as PRINT writes them; any other
value as its text, without a line feed.

    A = [1, "two", 3.5]
    TSAVE "t.txt", A
    TLOAD "t.txt", L
    PRINT L; " "; UBOUND(L)          ' -> [1,two,3.5] 2
    KILL "t.txt"
_______________________________________________________________________

FILES([pattern])

Returns an array with the names of the files matching the pattern (a
LIKE wildcard, optionally after a directory: "src/*.bas" gives the
names without "src/"), in alphabetical order; without a pattern every
name of the current directory. Nothing matching gives an empty array. "memo:*" lists memos
and "pdoc:*" documents, without their extension.

    A = 1: TSAVE "a.txt", A
    OPEN "MEMO:todo" FOR OUTPUT AS #1: CLOSE #1
    PRINT FILES("*.txt"); FILES("memo:*")   ' -> [a.txt][todo]
    PRINT LEN(FILES("*.zz"))                ' -> 0
    KILL "a.txt": KILL "memo:todo"
_______________________________________________________________________

EXIST(name)

Returns 1 when the file (or the memo "memo:name", the document
"pdoc:name") exists, else 0.

    PRINT EXIST("."); EXIST("no such file")   ' -> 10
_______________________________________________________________________

ISFILE(name)
ISDIR(name)
ISLINK(name)

ISFILE returns 1 for a regular file, ISDIR 2 for a directory, ISLINK 4
for a symbolic link; 0 otherwise (also when the name does not exist).

    PRINT ISFILE("."); ISDIR("."); ISLINK(".")   ' -> 020
_______________________________________________________________________

ACCESS(name)

Returns the file's mode word as the system reports it (permission bits
and file type); 0 when it does not exist.

    PRINT OCT(ACCESS(".") BAND &O170000); " "; ACCESS("no such file")   ' -> 40000 0
_______________________________________________________________________

KILL file

Removes the file (memo and document names too); a file that does not
exist is ignored, one that cannot be removed gives FS: CANNOT KILL
FILE.
_______________________________________________________________________

RENAME old, new

Renames (moves) a file; a memo or document name is copied and the old
one removed. A missing file gives COPY/RENAME: FILE DOES NOT EXIST.
_______________________________________________________________________

COPY old, new

Copies a file (an existing new one is replaced); a missing file gives
COPY/RENAME: FILE DOES NOT EXIST.

    A = "abc": TSAVE "a.txt", A
    COPY "a.txt", "b.txt"
    RENAME "b.txt", "c.txt"
    PRINT EXIST("b.txt"); EXIST("c.txt")   ' -> 01
    KILL "a.txt": KILL "c.txt"
_______________________________________________________________________

CHDIR dir
MKDIR dir
RMDIR dir

Change the current directory (CWD follows, with a trailing '/'),
create a directory (mode 777 less the umask), remove an empty
directory. A failure is a system error, for example FS(2): NO SUCH
FILE OR DIRECTORY.

    MKDIR "sub": CHDIR "sub"
    PRINT RIGHT(CWD, 5)              ' -> /sub/
    CHDIR "..": RMDIR "sub"
    PRINT ISDIR("sub")               ' -> 0
_______________________________________________________________________

CHMOD file, mode

Changes the permission bits of the file; a failure is a system error
(FS(2): ... for a missing file).

    A = "echo hi": TSAVE "run.sh", A
    CHMOD "run.sh", &O755
    PRINT OCT(ACCESS("run.sh"))      ' -> 100755
    KILL "run.sh"
_______________________________________________________________________

LOCK file

Accepted for compatibility; it evaluates its argument and does nothing
else.
_______________________________________________________________________

DIRWALK dir [, wildcard] [USE expr]

Walks the directory tree below dir, depth first, the names of each
directory in alphabetical order: for every entry whose name matches
the wildcard, expr is evaluated with X holding its path (a string); a
directory comes before its contents. Links to directories are not
followed. A directory that cannot be read gives DIRWALK: can't open
dir.

    S = ""
    FUNC SHOW(P)
        S = S + P + ";"
    END
    MKDIR "d": MKDIR "d/e": N = 1
    TSAVE "d/e/a.bas", N: TSAVE "d/b.txt", N
    DIRWALK "d", "*.bas" USE SHOW(X)
    PRINT S                          ' -> d/e/a.bas;
    S = "": DIRWALK "d" USE SHOW(X)
    PRINT S                          ' -> d/b.txt;d/e;d/e/a.bas;
    KILL "d/e/a.bas": KILL "d/b.txt": RMDIR "d/e": RMDIR "d"
)HELP";
