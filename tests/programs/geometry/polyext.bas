POLYEXT [[3, 4], [-1, 7], [2, -5]], A, B, C, D
PRINT A, B, C, D
POLYEXT [1.5, 2, -3, 0.25], A, B, C, D
PRINT A, B, C, D
DIM E(-1)
POLYEXT E, A, B, C, D
PRINT A, B, C, D
