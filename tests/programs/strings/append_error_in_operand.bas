DIM A(2)
S = "ab"
S = S + CHR(65 + A(1))
PRINT S
S = S + CHR(65 + A(5))
PRINT S
