REM The drawing statements on the text screen: a pixel is a character cell; every drawn cell
REM reads back 7 (the stored foreground), whatever colour it shows, and an untouched one 0.
#INC: probe.inc
CIRCLE 40, 12, 5
PROBE "circle of cells"
DATA 45, 12, 7, 35, 12, 7, 40, 7, 7, 40, 17, 7, 40, 12, 0, 46, 12, 0, -1
DRAWPOLY [[0, 0], [10, 0], [0, 10]] FILLED
PROBE "filled triangle of cells"
DATA 0, 0, 7, 9, 0, 7, 0, 9, 7, 10, 0, 0, 0, 10, 0, -1
RECT 60, 2, 70, 8
PAINT 65, 5, 3, 7
PAINT 75, 20, 3
PROBE "fills in cells"
DATA 65, 5, 7, 61, 3, 7, 60, 2, 7, 79, 23, 7, 50, 20, 7, 45, 12, 7, -1
DRAW "BM20,20"
DRAW "R5"
ARC 30, 20, 3, 0, PI
PROBE "turtle and arc"
DATA 20, 20, 7, 25, 20, 7, 33, 20, 7, 27, 20, 7, -1
TEXT 1, 1, "HI"
BUTTON 5, 5, "GO"
DOFORM
REPORT
