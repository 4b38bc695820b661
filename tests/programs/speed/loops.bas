REM loops the chain steps and tests itself: each line shows what the handlers give
REM the limit and the step are read again on every pass
N = 5
C = 0
FOR I = 1 TO N
  C = C + 1
  IF I = 2 THEN N = 3
NEXT I
PRINT "limit changed: "; C; " "; I
S = 1
C = 0
FOR I = 1 TO 20 STEP S
  C = C + 1
  S = S * 2
NEXT I
PRINT "step changed: "; C; " "; I
N = 10
C = 0
FOR I = 1 TO N - 1
  C = C + I
  IF I = 4 THEN N = 7
NEXT I
PRINT "limit expression: "; C; " "; I
REM real variables, steps and limits, counting down, a product as the start
C = 0
FOR X = 0.5 TO 3 STEP 0.75
  C = C + X
NEXT X
PRINT "real step: "; C; " "; X
C = 0
FOR I = 10 TO 1 STEP -3
  C = C * 10 + I
NEXT I
PRINT "down: "; C; " "; I
C = 0
FOR J = 2 * 2 TO 9.5 STEP 1 + 1
  C = C + J
NEXT J
PRINT "real start: "; C; " "; J
C = 0
FOR I = 1 TO 2.5
  C = C + I
NEXT I
PRINT "real limit: "; C; " "; I
REM the variable changed in the body: a real, then an integer again
FOR I = 1 TO 5
  IF I = 2 THEN I = 2.5
  IF I = 4.5 THEN I = 4
  PRINT I; " ";
NEXT I
PRINT
REM a WHILE whose condition needs the general path from some pass on
W = 3
C = 0
WHILE W AND 7
  C = C + 1
  W = W - 1
  IF W = 1 THEN W = 0.5
WEND
PRINT "general condition: "; C; " "; W
REM a NEXT whose loop is not on top: a WHILE left by GOTO
C = 0
FOR I = 1 TO 3
  WHILE 1
    C = C + I
    GOTO NEXTI
  WEND
  LABEL NEXTI
NEXT I
PRINT "left while: "; C; " "; I
REM ELSE and ENDIF with a loop left by GOTO above their IF
C = 0
FOR I = 1 TO 4
  IF I MOD 2 = 0 THEN
    FOR K = 1 TO 9
      IF K = 2 THEN GOTO EVEN
    NEXT K
    LABEL EVEN
    C = C + K * 10
  ELSE
    WHILE C < 1000
      GOTO ODD
    WEND
    LABEL ODD
    C = C + 1
  ENDIF
NEXT I
PRINT "left blocks: "; C
REM a loop entered by GOTO into its body after the FOR ran
C = 0
FOR I = 1 TO 3
  IF C = 0 THEN GOTO INSIDE
  C = C + 100
  LABEL INSIDE
  C = C + 1
NEXT I
PRINT "jump in: "; C; " "; I
REM a SUB that changes the loop's variable and its limit through BYREF parameters
SUB SKIP(BYREF V, BYREF L)
  V = V + 1
  L = L - 1
END
N = 10
C = 0
FOR I = 1 TO N
  SKIP I, N
  C = C + 1
NEXT I
PRINT "byref: "; C; " "; I; " "; N
REM an integer overflowing, a remainder and a quotient of reals in a loop
M = 2147483645 \ 1
FOR I = 1 TO 4
  M = M + 1
  Q = (M * 1.0) MOD 1000 + 7.9 \ 2 + 2147483647.5 \ 3
NEXT I
PRINT "wrap: "; M; " "; Q
REM the body on the FOR's own line, the NEXT on another, traced
TRON
FOR I = 1 TO 2: C = C + I
  IF C > 0 THEN
    C = C - 1
  ELSE
    C = C + 1
  ENDIF
NEXT I
W = 0
WHILE W < 2
  W = W + 1
WEND
TROFF
PRINT
PRINT "traced: "; C; " "; W
