REM chase.bas - steer a dot with the cursor keys (or W A S D) to catch the flashing target.
REM Q quits; the game also ends after 300 steps. Run: vornrun -g chase.bas
RANDOMIZE 3
W = XMAX : H = YMAX
X = W \ 2 : Y = H \ 2 : DX = 4 : DY = 0
TX = 40 : TY = 40 : CAUGHT = 0
CLS
RECT 0, 0, W - 1, H - 1, 1
FOR STEPNO = 1 TO 300
  K = INKEY
  IF LEN(K) = 2 THEN K = CHR(ASC(MID(K, 2, 1)) + 200)
  K = UCASE(K)
  IF K = "Q" THEN EXIT FOR
  IF K = "A" OR K = CHR(204) THEN DX = -4 : DY = 0
  IF K = "D" OR K = CHR(205) THEN DX = 4 : DY = 0
  IF K = "W" OR K = CHR(209) THEN DX = 0 : DY = -4
  IF K = "S" OR K = CHR(210) THEN DX = 0 : DY = 4
  RECT X - 3, Y - 3, X + 3, Y + 3, 15 FILLED
  X += DX : Y += DY
  IF X < 6 THEN X = W - 8
  IF X > W - 8 THEN X = 6
  IF Y < 6 THEN Y = H - 8
  IF Y > H - 8 THEN Y = 6
  RECT X - 3, Y - 3, X + 3, Y + 3, 4 FILLED
  CIRCLE TX, TY, 6, 1, 2 + STEPNO MOD 2 * 8 FILLED
  IF ABS(X - TX) < 8 AND ABS(Y - TY) < 8 THEN
    CAUGHT ++
    CIRCLE TX, TY, 6, 1, 15 FILLED
    TX = 20 + INT(RND * (W - 40)) : TY = 20 + INT(RND * (H - 40))
  ENDIF
  DELAY 10
NEXT
COLOR 0, 15
LOCATE 2, 2
PRINT "Caught "; CAUGHT; " in "; MIN(STEPNO, 300); " steps"
