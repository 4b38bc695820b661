REM SEARCH with and without USE
A = [5, 4, 3, 4]
SEARCH A, 4, R
PRINT R
B = [5, 6]
SEARCH B, 4, R
PRINT R
DIM C(1 TO 3)
SEARCH C, 7, R
PRINT R
C(2) = 7
SEARCH C, 7, R
PRINT R
W = ["apple", "Banana", "cherry"]
SEARCH W, "BANANA", R
PRINT R
SEARCH W, "BANANA", R USE UCASE(x) <> y
PRINT R
SEARCH W, "pear", R USE UCASE(x) <> y
PRINT R
N = [[1, 2], 3, "3"]
SEARCH N, [1, 2], R
PRINT R
M = [3, "3", "x"]
SEARCH M, "3", R
PRINT R
SEARCH M, "x", R
PRINT R
REM the result variable may be the array or one of its elements
A = [5, 4, 3]
SEARCH A, 4, A
PRINT A
C = [9, -1, 3]
SEARCH C, -1, C(0)
PRINT C
