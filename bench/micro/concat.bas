REM concat - a string built one character at a time, as in the strings benchmark
FOR R = 1 TO 2000
  S = ""
  FOR I = 1 TO 240
    S = S + CHR(65 + (I * 7 + R) MOD 26)
  NEXT I
NEXT R
PRINT LEN(S)
