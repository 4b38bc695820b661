REM Array bounds travel with the elements: copies, nesting, growth and empty arrays
DIM A(5 TO 7)
A(5) = "five"
A(7) = 7
B = A
PRINT LBOUND(B); " "; UBOUND(B); " "; B(5); " "; B(7)
DIM M(2 TO 3, -1 TO 1)
M(3, 1) = 31
N = M
PRINT LBOUND(N, 2); " "; UBOUND(N, 2); " "; N(3, 1)
DIM C(3)
C(2) = A
PRINT LBOUND(C(2)); " "; C(2)(7)
D = C
C(2)(7) = "changed"
PRINT D(2)(7); " "; C(2)(7)
DIM G(1 TO 2)
FOR I = 1 TO 600
  APPEND G, I
NEXT I
PRINT LBOUND(G); " "; UBOUND(G); " "; G(602)
REDIM G(1 TO 3)
PRINT LBOUND(G); " "; UBOUND(G); " "; G(3)
DIM E
OPTION BASE 1
F = E
PRINT LBOUND(E); " "; UBOUND(E); " "; LBOUND(F); " "; UBOUND(F); " "; LEN(F)
DIM H(2)
PRINT LBOUND(H); " "; UBOUND(H)
INSERT C(2), 6, "ins"
PRINT C(2)(6); " "; LEN(C(2))
ERASE C
PRINT ISARRAY(C); " "; LEN(D(2))
