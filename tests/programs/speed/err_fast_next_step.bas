REM the step of a fast loop turns into a text
T = 2
FOR I = 1 TO 9 STEP T
  S = S + I
  T = "x"
NEXT I
PRINT S
