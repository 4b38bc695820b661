FUNC SQ(A)
  SQ = A * A - 2
END
DIM OUT(3)
ROOT 0, 2, 10, 1e-6, OUT(1), OUT(2) USE SQ(x)
PRINT ROUND(OUT(1), 5); " "; OUT(2)
DIFFEQN 0, 1, 1, 64, 1e-6, OUT(0), OUT(3) USE SQ(y) + 2 - y * y + y
PRINT ROUND(OUT(0), 6); " "; OUT(3); " "; x; " "; y
