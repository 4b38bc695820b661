REM an error inside a function called from a LET expression: reported on the
REM function's line
FUNC INNER(N)
  DIM A(2)
  INNER = A(N)
END
FUNC OUTER(N)
  OUTER = 1 + INNER(N) * 2
END
X = OUTER(1) + OUTER(2)
PRINT X
X = 5 + OUTER(9)
PRINT "not reached"
