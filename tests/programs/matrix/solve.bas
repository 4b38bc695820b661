A = [5, -2, 3; -2, 7, 5; 3, 5, 6]
B = [-2; 7; 9]
S = LINEQN(A, B)
PRINT ROUND(S(0, 0), 6); " "; ROUND(S(1, 0), 6); " "; ROUND(S(2, 0), 6); " "; UBOUND(S, 1); " "; UBOUND(S, 2)
N = [-1, 0; 0, -1]
O = [1; 1]
PRINT LINEQN(N, O)
P = [0, 1; 1, 0]
Q = [3; 4]
PRINT LINEQN(P, Q); LINEQN(P, Q, 0.5)
D = [2, 0; 0, 4]
PRINT INVERSE(D)
M = [4, 7; 2, 6]
I = INVERSE(M)
PRINT ROUND(I(0, 0), 9); " "; ROUND(I(0, 1), 9); " "; ROUND(I(1, 0), 9); " "; ROUND(I(1, 1), 9)
T = [1, 2; 3, 4]
U = [2, 0, 0; 0, 3, 0; 0, 0, 4]
V = [6, 1, 1; 4, -2, 5; 2, 8, 7]
PRINT DETERM(T); " "; DETERM(U); " "; DETERM(V); " "; DETERM(T, 1)
