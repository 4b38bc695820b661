REM DRAWPOLY: open outlines, origin and scale, the even-odd fill without its right column and
REM bottom row, the viewport, the world window and far vertices.
#INC: probe.inc
DRAWPOLY [[0, 0], [10, 0], [0, 10]], 100, 100 COLOR 4 FILLED
PROBE "filled triangle at an origin"
DATA 100, 100, 4, 109, 100, 4, 100, 109, 4, 103, 106, 4, 104, 105, 4
DATA 110, 100, 15, 100, 110, 15, 104, 106, 15, 99, 100, 15, 100, 99, 15, -1
DRAWPOLY [200, 100, 210, 110] COLOR 4 FILLED
DRAWPOLY [300, 100] COLOR 4
PROBE "two points or one point filled: nothing"
DATA 200, 100, 15, 205, 105, 15, 300, 100, 15, -1
DRAWPOLY [[300, 150], [340, 150], [340, 190]] COLOR 1
PROBE "outline, not closed"
DATA 300, 150, 1, 320, 150, 1, 340, 170, 1, 340, 190, 1, 320, 170, 15, -1
DRAWPOLY [0, 0, 4, 0, 4, 4, 0, 4], 400, 100, 10 COLOR 2 FILLED
PROBE "scaled square"
DATA 400, 100, 2, 439, 139, 2, 420, 120, 2, 440, 120, 15, 420, 140, 15, 399, 120, 15, -1
DIM S(9)
FOR K = 0 TO 4
  S(2 * K) = 500 + INT(40 * COS(-PI / 2 + K * 4 * PI / 5))
  S(2 * K + 1) = 300 + INT(40 * SIN(-PI / 2 + K * 4 * PI / 5))
NEXT
DRAWPOLY S, 0, 0, 1, 12 FILLED
PROBE "star, even-odd"
DATA 500, 300, 15, 500, 270, 12, 470, 290, 12, 530, 290, 12, 485, 320, 12, 500, 259, 15, -1
DRAWPOLY [[600, 10], [630, 40], [570, 40]] COLOR 5 FILLED
PROBE "the apex row draws nothing"
DATA 600, 10, 15, 599, 10, 15, 600, 11, 5, 599, 11, 5, 598, 11, 15, 571, 39, 5, 628, 39, 5, 570, 39, 15, 629, 39, 15, -1
VIEW 100, 300, 200, 400
DRAWPOLY [[-2000000000, -2000000000], [2000000000, -2000000000], [0, 2000000000]] COLOR 3 FILLED
VIEW
PROBE "far vertices fill only the viewport"
DATA 100, 300, 3, 200, 400, 3, 150, 350, 3, 99, 350, 15, 201, 350, 15, 150, 401, 15, -1
WINDOW 0, 0, 639, 479
DRAWPOLY [[10, 10], [50, 10], [50, 50], [10, 50]] COLOR 6 FILLED
WINDOW
PROBE "filled under WINDOW, scanned in screen rows"
DATA 10, 468, 6, 49, 429, 6, 10, 429, 6, 10, 469, 15, 50, 450, 15, 10, 428, 15, -1
DRAWPOLY [[-3E9, -3E9], [3E9, 0], [0, 3E9]] COLOR 9 FILLED
PROBE "vertices beyond 32 bits saturate, keeping their side"
DATA 0, 0, 9, 639, 0, 9, 320, 240, 9, 0, 479, 9, -1
CLS
WINDOW 0, 0, 64, 48
DRAWPOLY [[0, 48], [1E9, -99999952], [0, -99999952]] COLOR 4 FILLED
WINDOW
PROBE "a vertex mapped beyond 32 bits keeps the edge's slope"
DATA 600, 100, 4, 600, 50, 15, 100, 20, 4, 100, 5, 15, -1
REPORT
