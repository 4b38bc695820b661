A = [1, 2, 3; 4, 5, 6]
B = [1; 2]
PRINT LINEQN(A, B)
