REM TLOAD reads lines (or one string with type 1); TSAVE writes an array one element a line
RUN "printf 'a\r\nb\n' > crlf.txt; printf 'a\nb' > nolf.txt; : > empty.txt; printf '\n\nx\n' > blank.txt"
TLOAD "crlf.txt", T
PRINT T; LEN(T)
TLOAD "nolf.txt", T
PRINT T; LEN(T)
TLOAD "empty.txt", T
PRINT T; LEN(T); ISARRAY(T)
TLOAD "blank.txt", T
PRINT T; LEN(T)
TLOAD "crlf.txt", T, 1
PRINT LEN(T); ASC(MID(T, 2, 1))
DIM A(2)
A(0) = "one"
A(1) = 2.5
A(2) = FILES("*.none")
TSAVE "out.txt", A
PRINT RUN("od -An -c out.txt");
V = 42
TSAVE "one.txt", V
TLOAD "one.txt", T, 1
PRINT T; LEN(T)
PRINT FREEFILE
TLOAD "missing.txt", T
