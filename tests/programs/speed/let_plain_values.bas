REM LET of a lone constant or variable in a fast loop, where the target or the value is
REM not a number: the general path takes the statement
DIM A(3)
T = "t"
FOR I = 1 TO 3
  X = 5
  Y = X
  A(I) = 2.5
  A(I - 1) = Y
  IF I = 2 THEN X = "x": A(2) = "a"
  Z = X
  W = A(I)
  PRINT I; ":"; X; Y; Z; " "; W; " ";
  X = T
  Y = A
NEXT I
PRINT
PRINT A(0); " "; A(1); " "; A(2); " "; A(3); " "; LEN(Y)
