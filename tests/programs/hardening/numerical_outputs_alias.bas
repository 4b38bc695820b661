REM ROOT writes its result, then its error code; an error code inside the array that the result
REM replaces is looked up again and is gone.
FUNC SQ(A)
  SQ = A * A - 2
END
DIM OUT(3)
ROOT 0, 2, 10, 1E-6, OUT(1), OUT(2) USE SQ(X)
PRINT ROUND(OUT(1), 5); " "; OUT(2)
ROOT 0, 2, 10, 1E-6, OUT, OUT(3) USE SQ(X)
PRINT "never"
