REM mid_scan - one-character cuts of a string variable read through ASC
S = ""
FOR I = 1 TO 240
  S = S + CHR(65 + (I * 7) MOD 26)
NEXT I
FOR R = 1 TO 2000
  H = 0
  FOR I = 1 TO 240 STEP 3
    H = (H * 31 + ASC(MID(S, I, 1))) MOD 1000003
  NEXT I
NEXT R
PRINT H
