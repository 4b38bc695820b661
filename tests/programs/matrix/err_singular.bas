A = [1, 2; 2, 4]
B = [1; 2]
PRINT LINEQN(A, B)
