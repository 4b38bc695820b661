REM recursion through the arguments of SUB calls up to the stack's limit: each level
REM holds a pushed argument, a frame, a saved parameter and an IF node: 62 levels fit
SUB TAKE(A, B)
  DEPTH = A
END
FUNC DOWN(N)
  IF N > 0 THEN
    TAKE N, DOWN(N - 1)
  ENDIF
  DOWN = N
END
TAKE 0, DOWN(62)
PRINT DEPTH
TAKE 0, DOWN(63)
PRINT "not reached"
