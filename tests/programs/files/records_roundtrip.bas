REM Values written by WRITE # come back from READ # with their type, bounds and nesting
DIM A(-1 TO 1)
A(-1) = 7
A(0) = "seven"
A(1) = -0.25
DIM M(1 TO 2, 0 TO 2)
M(2, 2) = 1E300
DIM N(1)
N(0) = A
N(1) = FILES("*.none")
S = "tab" + CHR(9) + "high" + CHR(255)
OPEN "all.bin" FOR OUTPUT AS #1
WRITE #1; A, M, N; S
WRITE #1; I, R
CLOSE #1
I = -123456789
R = -1.5E-300
OPEN "all.bin" FOR APPEND AS #1
WRITE #1; I, R
CLOSE #1
OPEN "all.bin" FOR INPUT AS #1
READ #1; B, C, D, T, I0, R0, I1, R1
PRINT EOF(1); SEEK(1) = LOF(1)
CLOSE #1
PRINT B; " "; LBOUND(B); UBOUND(B)
PRINT C; " "; LBOUND(C, 1); UBOUND(C, 1); LBOUND(C, 2); UBOUND(C, 2); " "; C(2, 2)
PRINT D; " "; LEN(D(1)); ISARRAY(D(1)); " "; D(0)(1)
PRINT T = S; LEN(T)
PRINT I0; R0; I1; R1
