REM ROOT writes its result, then its error code; a result inside the array that the error code
REM replaces is looked up again at the last write and is gone.
FUNC SQ(A)
  SQ = A * A - 2
END
DIM OUT(3)
ROOT 0, 2, 10, 1E-6, OUT(1), OUT USE SQ(X)
PRINT "never"
