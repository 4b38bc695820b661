REM DRAW: the eight directions, B and N, M and M+, C, saturating numbers.
#INC: probe.inc
PSET 100, 120
DRAW "U10R10"
NOTE "U10R10 ends at " + STR(POINT(0)) + " " + STR(POINT(1))
PROBE "U10R10 from (100, 120)"
DATA 100, 120, 0, 100, 115, 0, 100, 110, 0, 105, 110, 0, 110, 110, 0, 111, 110, 15, 100, 109, 15, -1
PSET 200, 120, 15
DRAW "BU10R10"
NOTE "BU10R10 ends at " + STR(POINT(0)) + " " + STR(POINT(1))
PROBE "B stays in force for both commands"
DATA 200, 115, 15, 205, 110, 15, 210, 110, 15, -1
PSET 300, 120, 15
DRAW "NU10R5"
NOTE "NU10R5 ends at " + STR(POINT(0)) + " " + STR(POINT(1))
PROBE "N keeps the pen for both commands"
DATA 300, 110, 0, 300, 115, 0, 305, 120, 0, 305, 110, 15, -1
PSET 400, 120, 15
DRAW "NBU10"
NOTE "NBU10 ends at " + STR(POINT(0)) + " " + STR(POINT(1))
PSET 400, 140, 15
DRAW "E5F5G5H5"
PROBE "E F G H"
DATA 405, 135, 0, 410, 140, 0, 405, 145, 0, 402, 142, 0, 400, 140, 0, 405, 140, 15, -1
DRAW "BM100,200"
DRAW "m120,200M+0,10c4l20"
NOTE "M and M+ end at " + STR(POINT(0)) + " " + STR(POINT(1))
PSET 90, 200
PROBE "M, M+ and C, then the colour back"
DATA 110, 200, 0, 120, 205, 0, 110, 210, 4, 100, 210, 4, 90, 200, 0, -1
DRAW "BM200,200"
DRAW "M-5,5"
PROBE "M with a minus is relative"
DATA 195, 205, 0, 5, 5, 15, -1
DRAW "BM300,200"
DRAW "R99999999999999999999999"
NOTE "a long number saturates at " + STR(POINT(0))
PROBE "the line to the saturated end"
DATA 300, 200, 0, 639, 200, 0, 299, 200, 15, -1
REPORT
