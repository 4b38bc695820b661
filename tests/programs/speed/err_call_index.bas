REM an index out of range read after a call: the call runs once, the error is the
REM evaluator's, on the statement's line
FUNC NOTE(N)
  PRINT "called "; N
  NOTE = N
END
DIM A(3)
I = 2
X = NOTE(1) + A(I)
PRINT X
I = 7
X = NOTE(2) + A(I)
PRINT "not reached"
