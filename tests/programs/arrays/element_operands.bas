REM Array elements as the right operand of arithmetic, comparisons and joins
DIM V(-2 TO 3)
DIM M(-1 TO 1, 2 TO 4)
FOR I = -2 TO 3
  V(I) = I * 10
NEXT I
FOR I = -1 TO 1
  FOR J = 2 TO 4
    M(I, J) = I * 100 + J
  NEXT J
NEXT I
X = 7
I = 1
J = 3
PRINT X + V(I); " "; X - V(-2); " "; X * M(I, J); " "; X - M(-1, 4); " "; X > M(0, 2); " "; X < V(I + 1)
V(0) = "5"
V(1) = "abc"
PRINT X + V(0); " "; X + V(1); " "; X * V(0); " "; 2.5 + M(1, 2)
S = 0
FOR K = 2 TO 4
  S = S + M(1, K) * M(-1, K)
NEXT K
PRINT S
DIM N(2)
N(1) = [4, 5]
PRINT X + N(1)(1)
PRINT X + M(2, 2)
