DIM A(2)
S = "ab"
S = S + A
PRINT S
