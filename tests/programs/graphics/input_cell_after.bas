REM The line editor leaves the cell after the typed text in the background colour, a box of
REM 9 x 17 pixels from the cursor; a text that ends at the right edge clears the rest of the line.
COLOR 0, 4
INPUT A$
R1$ = STR(POINT(32, 0)) + " " + STR(POINT(40, 16)) + " " + STR(POINT(41, 5)) + " " + STR(POINT(33, 17))
RECT 600, 90, 639, 130, 2 FILLED
AT 608, 100
INPUT B$
R2$ = STR(POINT(634, 105)) + " " + STR(POINT(639, 116)) + " " + STR(POINT(634, 117)) + " " + STR(POINT(600, 100))
COLOR 0, 15
PRINT R1$
PRINT R2$
PRINT A$; " "; B$
