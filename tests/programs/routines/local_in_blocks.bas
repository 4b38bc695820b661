' A LOCAL inside a block lasts until the block ends: NEXT, WEND, UNTIL, END IF, EXIT and a
' GOTO out of the block give the variable its earlier value back, and repeating the block
' does not grow the stack.
S = 5
FOR I = 1 TO 3 : LOCAL S : S = S + I : PRINT S; " "; : NEXT
PRINT "after FOR:"; S
N = 0
WHILE N < 1000
  LOCAL S
  S = N
  N = N + 1
WEND
PRINT "after WHILE:"; S; " "; N
REPEAT
  LOCAL S
  S = 99
  N = N - 1
UNTIL N = 0
PRINT "after REPEAT:"; S
IF S = 5 THEN
  LOCAL S
  S = 6
  PRINT "inside IF:"; S
ENDIF
PRINT "after IF:"; S
FOR I = 1 TO 500
  LOCAL S
  S = I
  IF I = 2 THEN GOTO OUT
NEXT
LABEL OUT
PRINT "after GOTO:"; S; " at"; I
SUB T(BYREF X)
  LOCAL A
  A = 1
  WHILE A < 4
    LOCAL X
    X = A * 10
    IF A = 3 THEN EXIT LOOP
    A = A + 1
  WEND
  PRINT "in T: A="; A; " X="; X
  FOR J = 1 TO 2
    LOCAL X
    X = -J
    IF J = 2 THEN EXIT FOR
  NEXT
  X = X + 1
END SUB
V = 41
FOR K = 1 TO 300
  T V
NEXT
PRINT "V="; V
