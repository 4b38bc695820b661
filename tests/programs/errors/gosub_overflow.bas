REM 255 GOSUB levels fit; the block of the next IF does not
N = 0
10 N = N + 1
IF N = 255 THEN PRINT N
GOSUB 10
