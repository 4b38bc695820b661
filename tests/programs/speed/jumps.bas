REM jumps out of fast loops leave the runtime stack as the image interpreter leaves it
T = 0
FOR I = 1 TO 100
  T = T + I
  IF T > 20 THEN GOTO OUT
NEXT I
LABEL OUT
PRINT "out at "; I; " "; T
FOR J = 1 TO 10
  FOR K = 1 TO 10
    T = T + J * K
    IF K = 3 THEN EXIT FOR
  NEXT K
  IF J = 2 THEN GOTO DONE
NEXT J
LABEL DONE
PRINT J; " "; K; " "; T
W = 0
WHILE W < 1000
  W = W * 2 + 1
  IF W > 50 THEN EXIT LOOP
WEND
PRINT W
TRON
FOR I = 1 TO 2
  T = T + I
NEXT I
TROFF
PRINT
PRINT T
REM STKDUMP shows the nodes of a fast WHILE, a fast call and a fast IF, and ends the run
SUB SHOW(A, B)
  IF A > B THEN
    STKDUMP
  ENDIF
END
FOR I = 1 TO 3
  WHILE I < 3
    SHOW I + 1, 2
    I = I + 1
  WEND
NEXT I
