REM Viewport and world window: the mapping, the clipping and the reset rules.
REM Results are gathered first and printed at the end, so the text covers nothing read.
DIM R$(20)
N = 0
SUB NOTE(T$)
  R$(N) = T$: N = N + 1
END SUB
WINDOW 0, 0, 100, 100
PSET 0, 100, 4
PSET 50, 50, 4
PSET 100, 0, 4
WINDOW
NOTE "window at start " + STR(POINT(0, 0)) + " " + STR(POINT(320, 240)) + " " + STR(POINT(319, 239)) + " " + STR(POINT(639, 479))
CLS
PSET 0, 0
PSET 640, 0
NOTE "start " + STR(POINT(0, 0)) + " " + STR(POINT(639, 0))
VIEW 10, 10, 100, 100
PSET 5, 5
PSET 10, 10
VIEW
NOTE "view " + STR(POINT(5, 5)) + " " + STR(POINT(10, 10)) + " " + STR(POINT(11, 11))
CLS
VIEW
WINDOW 0, 0, 100, 100
PSET 0, 100, 2
PSET 50, 50, 2
PSET 100, 0, 2
WINDOW 0, 0, 0, 10
NOTE "after view " + STR(POINT(0, 0)) + " " + STR(POINT(319, 239)) + " " + STR(POINT(639, 479))
CLS
LINE -50, 210, 50, 210
NOTE "clipped line " + STR(POINT(0, 210)) + " " + STR(POINT(50, 210)) + " " + STR(POINT(51, 210))
VIEW 100, 300, 20, 250
NOTE "reversed view " + STR(POINT(20, 250)) + " " + STR(POINT(100, 300))
RECT 0, 0, 639, 479, 1 FILLED
NOTE "fill clipped " + STR(POINT(20, 250)) + " " + STR(POINT(100, 300)) + " " + STR(POINT(19, 250))
VIEW
NOTE "outside kept " + STR(POINT(19, 250)) + " " + STR(POINT(101, 301))
CLS
VIEW 200, 200, 300, 300
WINDOW 0, 0, 10, 10
RECT -2E9, -2E9, 2E9, 2E9, 5 FILLED
VIEW
NOTE "huge fill " + STR(POINT(200, 200)) + " " + STR(POINT(300, 300)) + " " + STR(POINT(199, 200)) + " " + STR(POINT(301, 300))
CLS
VIEW 200, 200, 300, 300
WINDOW 0, 0, 10, 10
RECT 2, 2, 5, 5, 3 FILLED
RECT 8, 1, 6, 4, 6
VIEW
NOTE "y up " + STR(POINT(220, 250)) + " " + STR(POINT(250, 280)) + " " + STR(POINT(251, 281)) + " " + STR(POINT(219, 249))
NOTE "y up outline " + STR(POINT(260, 260)) + " " + STR(POINT(280, 290)) + " " + STR(POINT(270, 275))
CLS
LINE -3E9, -3E9, 3E9, 3E9, 9
LINE 1E10, 5, -1E10, 5, 10
LINE 700, 100, 500, -100, 11
NOTE "far lines " + STR(POINT(0, 0)) + " " + STR(POINT(479, 479)) + " " + STR(POINT(639, 5)) + " " + STR(POINT(639, 39)) + " " + STR(POINT(600, 0))
FOR I = 0 TO N - 1
  PRINT R$(I)
NEXT
VIEW 0, 0, 640, 10
