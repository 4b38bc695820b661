REM recursion through LET expressions up to the stack's limit: 84 levels fit (a frame, a
REM saved parameter and an IF node each), the 85th overflows on the function's line
FUNC DOWN(N)
  IF N = 0 THEN
    DOWN = 0
  ELSE
    DEPTH = N
    DOWN = 1 + DOWN(N - 1)
  ENDIF
END
X = DOWN(84)
PRINT X; " "; DEPTH
X = DOWN(85)
PRINT "not reached"
