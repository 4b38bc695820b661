REM Filled stars and polygons: the even-odd rule, a rotated copy through the 3x3 transforms,
REM and a viewport that clips one of them.
DIM S(9)
FOR K = 0 TO 4
  S(2 * K) = 160 + 120 * COS(-PI / 2 + K * 4 * PI / 5)
  S(2 * K + 1) = 240 + 120 * SIN(-PI / 2 + K * 4 * PI / 5)
NEXT
DRAWPOLY S COLOR 12 FILLED
DIM M(8)
M3IDENT M
M3ROTATE M, PI / 5, 160, 240
M3TRANS M, 300, 0
M3APPLY M, S
DRAWPOLY S COLOR 1 FILLED
DRAWPOLY S COLOR 14
VIEW 500, 100, 620, 380, 15, 4
DRAWPOLY [[480, 90], [640, 240], [480, 390]] COLOR 2 FILLED
VIEW
CIRCLE 560, 420, 40, 0.5, 5 FILLED
PAINT 160, 240, 10
