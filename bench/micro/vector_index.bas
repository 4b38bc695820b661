REM vector_index - array elements indexed by a variable and by a variable plus a constant
N = 10000
DIM A(N)
FOR I = 1 TO N
  A(I) = I MOD 97
NEXT I
T = 0
FOR R = 1 TO 100
  FOR J = 1 TO N - 1
    IF A(J + 1) > A(J) THEN
      T = T + 1
    ENDIF
  NEXT J
NEXT R
PRINT T
