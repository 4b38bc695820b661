REM PRINT # writes what PRINT would show; INPUT #, LINE INPUT # and INPUT(n, file) read it back
Q$ = CHR(34)
OPEN "t.txt" FOR OUTPUT AS #1
PRINT #1, 1, 2
PRINT #1, "a"; 1.5;
PRINT #1
PRINT #1, "7,"; Q$; "y,"; CHR(10); "z"; Q$; ",3.5"
PRINT #1, "q"; CHR(13)
PRINT #1 USING "##.## "; 3.14159; 2.5
DIM A(1, 1)
A(1, 1) = 4
PRINT #1, A
PRINT #1, "last";
CLOSE #1
PRINT RUN("od -An -c t.txt");
OPEN "t.txt" AS #1
OPEN "u.txt" FOR OUTPUT AS #3
PRINT FREEFILE
LINE INPUT #1, L
PRINT L
LINE INPUT #1, L
PRINT L
INPUT #1, P, Q, R
PRINT P + 1; "|"; Q; "|"; R + 1
LINE INPUT #1, L
PRINT LEN(L)
PRINT INPUT(6, 1); "|"
LINE INPUT #1, L
PRINT L
LINE INPUT #1, L
PRINT L; " "; EOF(1)
LINE INPUT #1, L
PRINT L; " "; EOF(1)
L = "kept"
LINE INPUT #5, L
PRINT L
CLOSE #1
CLOSE #3
