REM an integer division by zero inside a fast loop is reported at its own line, once
S = 0
FOR I = 1 TO 5
  S = S + 100 \ (3 - I)
  PRINT S
NEXT I
PRINT "not reached"
