DIM A(2, 2)
A(0, 5) = 7
PRINT A(1, 2)
PRINT A(3, 0)
