REM an index that calls a function which reshapes the array reads the array as it is after the call
DIM B(3)
B(2) = 7
FUNC GROW()
  DIM B(10)
  B(9) = 42
  GROW = 9
END
PRINT B(GROW())
DIM A(10)
FUNC K()
  A = 5
  K = 2
END
PRINT A(K())
