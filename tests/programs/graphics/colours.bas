REM Palette indices and RGB numbers drawn and read back; other numbers are ignored.
DIM R(40)
N = 0
FOR C = 0 TO 15
  PSET 400 + C, 300, C
  R(N) = POINT(400 + C, 300): N = N + 1
NEXT
PSET 420, 300, RGB(12, 34, 56)
R(N) = POINT(420, 300): N = N + 1
R(N) = RGB(12, 34, 56): N = N + 1
PSET 421, 300, RGB(255, 85, 85)
R(N) = POINT(421, 300): N = N + 1
PSET 422, 300, RGBF(0, 0, 1)
R(N) = POINT(422, 300): N = N + 1
PSET 423, 300, -1
R(N) = POINT(423, 300): N = N + 1
PSET 424, 300, RGB(0, 0, 0)
R(N) = POINT(424, 300): N = N + 1
COLOR 2
PSET 425, 300, 16
PSET 426, 300, -16777216
PSET 427, 300
R(N) = POINT(425, 300): N = N + 1
R(N) = POINT(426, 300): N = N + 1
R(N) = POINT(427, 300): N = N + 1
PSET 428, 300, POINT(420, 300)
R(N) = POINT(428, 300): N = N + 1
PSET 429, 300, RGB(200, 100, 50)
PSET 430, 300
R(N) = POINT(430, 300): N = N + 1
VIEW 500, 400, 520, 420, 4, 1
R(N) = POINT(510, 410): N = N + 1
VIEW
R(N) = POINT(499, 399): N = N + 1
R(N) = POINT(521, 421): N = N + 1
R(N) = POINT(498, 398): N = N + 1
VIEW 500, 400, 520, 420
R(N) = POINT(510, 410): N = N + 1
VIEW
COLOR 0
FOR I = 0 TO N - 1
  PRINT R(I); " ";
NEXT
PRINT
