REM A mode whose height is not a whole number of text rows (40 = 2 rows of 16 and 8 more):
REM scrolling moves the picture up 16 rows and clears the last text row, and the rows below
REM it that the moved picture no longer covers keep what was there.
PSET 5, 36, 4
PSET 6, 30, 2
PSET 7, 24, 1
PRINT
PRINT
A = POINT(5, 36): B = POINT(5, 20): C = POINT(6, 30): D = POINT(6, 14): E = POINT(7, 8): F = POINT(7, 32)
PRINT A; " "; B; " "; C; " "; D; " "; E; " "; F
