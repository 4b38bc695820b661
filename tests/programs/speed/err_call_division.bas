REM an integer division by zero after calls: the statement stops there with the
REM evaluator's error, each call made once
FUNC NOTE(N)
  PRINT "called "; N
  NOTE = N
END
Z = 0
X = NOTE(1) + NOTE(2) \ Z
PRINT "not reached"
