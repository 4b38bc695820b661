REM STKDUMP inside a function called from a LET expression, inside loops
FUNC SHOW(N)
  LOCAL K
  FOR K = 1 TO 2
    IF K = N THEN STKDUMP
  NEXT K
  SHOW = N
END
FOR I = 1 TO 3
  X = 1 + SHOW(2) * I
NEXT I
