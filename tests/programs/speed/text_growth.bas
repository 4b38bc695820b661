REM a text grown a piece at a time keeps its true length through every other writer
B = ""
FOR I = 1 TO 300
  B = B + "ab"
NEXT I
PRINT LEN(B)
C = "xyz"
SWAP B, C
B = B + "!"
PRINT B; " "; LEN(C)
C = C + "?"
PRINT LEN(C); " "; RIGHT(C, 3)
C = LEFT(C, 4)
C = C + "z"
PRINT C
LINE INPUT C
C = C + "+"
PRINT C; " "; LEN(C)
SPRINT C; "pq";
C = C + "r"
PRINT C; " "; LEN(C)
D = ""
E = ""
FOR I = 1 TO 50
  D = D + "d"
  E = E + "ee"
NEXT I
PRINT LEN(D); " "; LEN(E)
A = D
A = A + "x"
D = D + "y"
PRINT LEN(A); " "; RIGHT(A, 2); " "; RIGHT(D, 2)
