REM vectors grown far past their spare room keep every element and their bounds
DIM A(0)
T = 0
FOR I = 1 TO 2000
  A << I * 3
  T = T + A(UBOUND(A))
NEXT I
PRINT LBOUND(A); " "; UBOUND(A); " "; A(1); " "; A(2000); " "; T
INSERT A, 1, "front"
PRINT A(1); " "; A(2); " "; UBOUND(A)
DIM N(0)
FOR I = 1 TO 600
  DIM R(1)
  R(1) = "r" + STR(I)
  N << R
NEXT I
PRINT UBOUND(N); " "; N(600)(1); " "; N(1)(1)
