REM an argument after a user function call that the call made fail (a division by zero):
REM the error comes from that argument, at the call's line, after the call has run once
SUB SHOW(A, B)
  PRINT A; B
END
FUNC SET(N)
  X = 0
  SET = N
END
X = 1
SHOW SET(1), 10 \ X
PRINT "not reached"
