REM EXIT FUNC and EXIT SUB from inside loops, the function called from LET expressions
SUB FIND(N)
  LOCAL K
  FOR K = 1 TO 10
    WHILE 1
      IF K = N THEN
        PRINT "found "; K
        EXIT SUB
      ENDIF
      EXIT LOOP
    WEND
  NEXT K
END
FUNC FIRST(N)
  LOCAL K
  FIRST = -1
  FOR K = 1 TO 100
    REPEAT
      IF K * K > N THEN
        FIRST = K
        EXIT FUNC
      ENDIF
    UNTIL 1
  NEXT K
END
FUNC BOTH(N)
  FIND N
  BOTH = FIRST(N) * 10
END
X = 0
FOR I = 1 TO 3
  X = X + FIRST(I * 10) + BOTH(I)
  PRINT X
NEXT I
FIRST 50
PRINT FIRST(50) + 1
