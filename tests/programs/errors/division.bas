A = 1
B = 0
PRINT A / B
