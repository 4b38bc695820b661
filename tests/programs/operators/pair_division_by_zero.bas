DIM A(2)
A(1) = 4
J = 0
PRINT A(1) \ J
