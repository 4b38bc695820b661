REM matrix elements read and written in fast loops, each kind of index
DIM M(-1 TO 2, 3 TO 5)
FOR I = -1 TO 2
  FOR J = 3 TO 5
    M(I, J) = I * 10 + J
  NEXT J
NEXT I
S = 0
FOR I = -1 TO 2
  FOR J = 3 TO 5
    S = S + M(I, J) * 2 + M(I, 4) + M(0, J) + M(I - 0, J + 0)
  NEXT J
NEXT I
PRINT S
REM an index plus or minus a constant, an expression, a real index truncated
T = 0
FOR I = 0 TO 2
  T = T + M(I - 1, 8 - I - 1) + M(I \ 2, 3.7) + M(I + 0.5, 4)
NEXT I
PRINT T; " "; M(1.9, 4.2)
REM a column past its bound whose offset still lands in the storage reads the next row's
REM element, as the general path does: only the offset is tested
K = 0
FOR J = 3 TO 7
  K = K + M(0, J)
NEXT J
PRINT K
REM a text element, a vector where a matrix is read, a real element
M(1, 4) = "x"
N$ = ""
FOR J = 3 TO 5
  N$ = N$ + STR(M(1, J)) + ";"
NEXT J
PRINT N$
DIM V(4)
W = M
M = V
Q = 0
FOR J = 1 TO 2
  M(J) = J / 4
  Q = Q + M(J)
NEXT J
PRINT Q; " "; W(2, 5)
REM an offset past the storage, read by a fast statement: the error at its line
M = W
R = M(2, 6)
