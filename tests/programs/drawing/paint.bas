REM PAINT: fill until a border, fill while the seed's colour, seeds off the screen and the
REM viewport, fills whose colour reads back differently, the world window.
#INC: probe.inc
RECT 10, 100, 50, 140 COLOR 4
CIRCLE 30, 120, 5, 1, 2
PAINT 20, 110, 14, 4
PROBE "until border 4, over another colour"
DATA 20, 110, 14, 11, 101, 14, 49, 139, 14, 30, 120, 14, 35, 120, 14
DATA 10, 100, 4, 50, 120, 4, 9, 99, 15, 51, 120, 15, 30, 141, 15, -1
RECT 100, 100, 140, 140 COLOR 1
CIRCLE 120, 120, 5, 1, 2
PAINT 110, 110, 3
PROBE "while white, round a circle"
DATA 110, 110, 3, 101, 139, 3, 120, 120, 15, 125, 120, 2, 100, 120, 1, 99, 120, 15, 141, 120, 15, -1
PAINT 110, 110, 3
PAINT 10, 100, 7, 4
PROBE "seed of the fill colour or the border does nothing"
DATA 110, 110, 3, 10, 100, 4, 11, 101, 14, -1
PAINT 65736, 300, 5
PAINT -65336, 300, 5
PROBE "seeds beyond 16 bits are not wrapped"
DATA 200, 300, 15, 0, 0, 15, -1
VIEW 300, 300, 400, 400
PAINT 200, 200, 6
PAINT 350, 350, 6
VIEW
PROBE "only inside the viewport"
DATA 200, 200, 15, 350, 350, 6, 300, 300, 6, 400, 400, 6, 299, 350, 15, 401, 401, 15, -1
RECT 500, 100, 600, 200, 1 FILLED
PAINT 550, 150, RGB(255, 255, 255)
PAINT 550, 150, 20
PAINT 610, 150, RGB(255, 255, 255)
PROBE "RGB white on white, colour 20"
DATA 550, 150, 15, 500, 100, 15, 610, 150, 15, -1
WINDOW 0, 0, 639, 479
RECT 200, 400, 240, 440 COLOR 4
PAINT 220, 420, 10, 4
PROBE "world coordinates under WINDOW"
DATA 220, 420, 10, 201, 401, 10, 200, 400, 4, 199, 420, 15, -1
WINDOW
PSET 20, 200, 4
PSET 40, 200, 4
LINE 20, 200, 20, 230 COLOR 4
LINE 40, 200, 40, 230 COLOR 4
LINE 20, 230, 40, 230 COLOR 4
PSET 30, 220, 0
PAINT STEP -5, 0, 9, 4
PROBE "STEP, until a border with a gap: all but the border"
DATA 25, 220, 9, 30, 220, 9, 30, 180, 9, 30, 231, 9, 20, 215, 4, 10, 100, 4, 110, 110, 9, -1
REPORT
