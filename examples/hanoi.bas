REM hanoi.bas - the Towers of Hanoi, solved by a recursive SUB.
REM Run: vornrun hanoi.bas [disks]   (default 4 disks)
N = 4
IF COMMAND <> "" THEN N = VAL(COMMAND)
IF N < 1 OR N > 12 THEN
  PRINT "Choose 1 to 12 disks."
  END 1
ENDIF
MOVES = 0

REM Moves K disks from peg FROM to peg DEST, using peg VIA on the way.
SUB MOVE_TOWER(K, FROM, DEST, VIA)
  IF K = 0 THEN EXIT SUB
  MOVE_TOWER K - 1, FROM, VIA, DEST
  MOVES ++
  IF N <= 4 THEN PRINT "Move disk "; K; " from "; FROM; " to "; DEST
  MOVE_TOWER K - 1, VIA, DEST, FROM
END

MOVE_TOWER N, "A", "C", "B"
PRINT N; " disks moved in "; MOVES; " moves (2^"; N; " - 1 = "; 2 ^ N - 1; ")"
