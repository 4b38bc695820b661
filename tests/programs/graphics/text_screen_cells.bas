REM The drawing statements on the text screen: cells, clipped to the 80 x 24 screen, read back.
PSET 5, 5, 12
PRINT POINT(5, 5); POINT(6, 5)
LINE -1E9, 3, 1E9, 3, 2
PRINT POINT(0, 3); POINT(79, 3); POINT(0); POINT(1)
RECT 70, 20, 200, 200, 4
PRINT POINT(70, 20); POINT(79, 20); POINT(70, 23); POINT(71, 21)
RECT -5, -5, 2, 1, 6 FILLED
PRINT POINT(0, 0); POINT(2, 1)
VIEW 10, 10, 20, 15
PSET 5, 5, 1
PRINT POINT(5, 5); POINT(15, 12)
VIEW
PRINT XMAX; YMAX; TXTW("ab"); TXTH("ab")
VIEW 0, 0, 80, 5
