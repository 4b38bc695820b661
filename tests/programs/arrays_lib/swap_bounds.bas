REM SWAP, LBOUND, UBOUND and the shapes of array literals
A = 1
B = "x"
SWAP A, B
PRINT A; " "; B
C = [1, 2]
D = 5
SWAP C, D
PRINT C; " "; D
E = [10, 20, 30]
SWAP E(0), E(2)
PRINT E
SWAP E(1), E(1)
PRINT E
DIM F(-4 TO 7)
PRINT LBOUND(F); " "; UBOUND(F); " "; LEN(F)
DIM G(2, 3)
PRINT LBOUND(G, 2); " "; UBOUND(G, 1); " "; UBOUND(G, 2)
P = [1, 2; 3]
PRINT P; " "; UBOUND(P, 1); " "; UBOUND(P, 2)
Q = [; 5]
PRINT Q; " "; LEN(Q); " "; UBOUND(Q, 1); " "; UBOUND(Q, 2)
R = [1, [2, 3], "x"]
PRINT R; " "; LBOUND(R(1)); " "; UBOUND(R)
S = [7]
PRINT S; " "; ISARRAY(S); " "; UBOUND(S)
T = [1, , 3]
PRINT T
