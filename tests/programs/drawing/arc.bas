REM ARC: a chain of r segments from astart to aend, y growing downwards on the screen.
#INC: probe.inc
ARC 100, 100, 20, 0, PI / 2
PROBE "quarter from 0 to pi/2"
DATA 120, 100, 0, 100, 120, 0, 80, 100, 15, 100, 80, 15, 100, 100, 15, -1
ARC 300, 100, 20, 3, 1, 1, 4
PROBE "from 3 round to 1 + 2 pi in colour 4"
DATA 280, 102, 4, 310, 116, 4, 319, 100, 4, 291, 118, 15, -1
ARC 500, 100, 0.5, 0, PI COLOR 2
PROBE "radius 0.5 drawn with 1"
DATA 501, 100, 2, 500, 100, 2, 499, 100, 2, 502, 100, 15, -1
ARC 100, 300, 40, 0, PI, 0.5, 9
PROBE "aspect 0.5"
DATA 140, 300, 9, 60, 300, 9, 100, 320, 9, 100, 340, 15, -1
PSET 300, 300
ARC STEP 10, 0, 10, PI, 2 * PI, 1, 12
NOTE "pen after ARC " + STR(POINT(0)) + " " + STR(POINT(1))
PROBE "STEP"
DATA 300, 300, 12, 320, 300, 12, 310, 290, 12, -1
ARC 320, 240, 50, 1E300, -1E300, 1, 5
REPORT
