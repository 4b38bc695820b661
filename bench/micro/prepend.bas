REM prepend - a string reversed by putting each character in front
S = ""
FOR I = 1 TO 240
  S = S + CHR(65 + (I * 7) MOD 26)
NEXT I
FOR R = 1 TO 2000
  RV = ""
  FOR I = 1 TO 120
    RV = MID(S, I, 1) + RV
  NEXT I
NEXT R
PRINT LEN(RV)
