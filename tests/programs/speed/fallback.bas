REM statements and values the fast form gives up on, in the middle of fast loops
DIM A(5)
S = 0
X = 1
FOR I = 1 TO 6
  S = S + I * 2
  IF I = 3 THEN X = "text"
  X = X + 1
  PRINT I; ":"; X; " ";
  A(I MOD 6) = S
  T$ = STR(S)
  S = S + LEN(T$)
NEXT I
PRINT
PRINT S; " "; A(0); " "; A(5)
REM a variable that turns into a string, read by a fast condition
K = 0
WHILE K < 3
  K = K + 1
  IF K = 2 THEN K = "2"
WEND
PRINT K
REM an element out of range, an array turned into a number, a real index
DIM B(3)
B(1) = 7
N = B(1) + B(3.9)
PRINT N
C = B(1) * 2
B = 5
PRINT C; " "; B
REM integer wrap, MOD and \ of reals, comparisons of reals, negation
M = 2147483647
M = M + 1
PRINT M; " "; 7.9 MOD 2; " "; -7.5 \ 2; " "; 1.5 < 2; " "; -(3 - 5.5)
