REM SORT with and without USE
FUNC bylen(a, b) = LEN(a) - LEN(b)
A = [3, 1, 2]
SORT A
PRINT A
B = ["b", "a", 10, "pear", 2.5, "apple"]
SORT B
PRINT B
C = [5, 3, 9, 1, 7]
SORT C USE y - x
PRINT C
D = [4]
SORT D
PRINT D
SPLIT "", ",", E
SORT E
PRINT E; LEN(E)
W = ["ccc", "a", "dddd", "bb"]
SORT W USE bylen(x, y)
PRINT W
N = [[2, 1], [1], [1, 1]]
SORT N
PRINT N
DIM M(1, 2)
M(0, 0) = 6 : M(0, 1) = 5 : M(0, 2) = 4 : M(1, 0) = 3 : M(1, 1) = 2 : M(1, 2) = 1
SORT M
PRINT M
DIM R(199)
FOR I = 0 TO 199
  R(I) = (I * 37) MOD 101
NEXT
SORT R
OK = 1
FOR I = 1 TO 199
  IF R(I - 1) > R(I) THEN OK = 0
NEXT
PRINT OK; " "; R(0); " "; R(199); " "; R(100)
F = [2, 2, 1, 2, 1, 1, 2, 1]
SORT F
PRINT F
