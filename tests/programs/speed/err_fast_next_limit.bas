REM the limit of a fast loop turns into a text: NEXT's handler reports it at its line
N = 5
FOR I = 1 TO N
  S = S + I
  IF I = 3 THEN N = "five"
NEXT I
PRINT S
