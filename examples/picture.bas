REM picture.bas - a small scene on the graphics screen: a sky, a sun, hills, a house
REM drawn with the turtle, a star polygon and a bar chart of the week's sunshine.
REM Run: vornrun -g picture.bas        (VNSHOT=picture.png saves the screen as a PNG)
CLS
RECT 0, 0, 639, 299, 9 FILLED
RECT 0, 300, 639, 479, 2 FILLED
CIRCLE 560, 70, 40, 1, 14 FILLED
FOR A = 0 TO 11
  T = A * PI / 6
  LINE 560 + 50 * COS(T), 70 + 50 * SIN(T), 560 + 70 * COS(T), 70 + 70 * SIN(T), 14
NEXT
REM hills: two ellipse halves filled in darker green
CIRCLE 150, 330, 200, 0.3, 10 FILLED
CIRCLE 470, 340, 240, 0.25, 10 FILLED
REM the house: walls and roof with DRAW, then PAINT fills them
PSET 260, 300
DRAW "C15U80R120D80L120"
PSET 260, 220
DRAW "C12E60F60"
PAINT 300, 260, 6, 15
PAINT 320, 200, 4
RECT 305, 250, 335, 300, 8 FILLED
RECT 345, 240, 365, 260, 11 FILLED
REM a five-pointed star as a filled polygon around (90, 90); the even-odd rule leaves its middle
STAR = []
FOR K = 0 TO 4
  T = -PI / 2 + K * 4 * PI / 5
  STAR << [INT(45 * COS(T)), INT(45 * SIN(T))]
NEXT
DRAWPOLY STAR, 90, 90 COLOR 15 FILLED
REM the week's sunshine in hours as a bar chart in the lower right corner
HOURS = [6, 8, 3, 5, 9, 11, 7]
RECT 414, 354, 636, 476, 15 FILLED
CHART BARCHART, HOURS, 3, 420, 360, 630, 470
COLOR 15, 2
AT 10, 460
PRINT "Sunny week";
