REM Element reads, MID of a variable, joins, FOR steps and real operators, each written the
REM ways the evaluator and the loops read at once and the ways they evaluate in full
DIM A(5)
FOR I = 1 TO 5
  A(I) = I * I
NEXT I
J = 2.7
PRINT A(J); " "; A(J + 1); " "; A(J - 1); " "; A(3); " "; A(I - 1); " "; A((J)); " "; A(J + 1 - 1)
DIM M(2, 3)
FOR I = 1 TO 2
  FOR K = 1 TO 3
    M(I, K) = I * 10 + K
  NEXT K
NEXT I
PRINT M(2, 3); " "; M(1, K - 1); " "; M(I - 1, 2)
S = "abcdef"
N = 3
X = 5.9
PRINT MID(S, 2, 3); " "; MID(S, 4); " "; MID(S, 6, 5); " "; MID(S, 1, 0); "|"; MID(S, 2, -1)
PRINT MID(S, N, N); " "; MID(S, 2, X); " "; MID(S, N + 1, 2); " "; MID(S, X)
T = ""
FOR I = 1 TO 5
  T = MID(S, I, 1) + T
  T = T + "."
NEXT I
PRINT T; " "; LEN(T)
U = ""
FOR I = 1 TO 40
  U = U + CHR(48 + I MOD 10)
NEXT I
PRINT U; " "; S + U + S
FOR R = 0.5 TO 2 STEP 0.5
  PRINT R; " ";
NEXT R
PRINT
STP = -1
FOR R = 3 TO 1 STEP STP
  PRINT R; " ";
NEXT R
LIM = 2.5
FOR R = 1 TO LIM
  PRINT R; " ";
NEXT R
PRINT R
Y = 7.5
Z = 2
PRINT Y MOD Z; " "; -Y \ Z; " "; Y \ 2; " "; Y MOD 2; " "; Y / Z; " "; Y < 8; " "; Z = 2.0; " "; Y >= 7.5
