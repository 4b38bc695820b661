A = [1, 2; 3, 4]
B = [1, 2]
PRINT LINEQN(A, B)
