REM two-operand expressions of constants, variables and vector elements
DIM A(4)
A(0) = 2147483647
A(1) = 1.5
A(2) = "t"
A(3) = -2147483647
A(4) = 3
J = 0
K = 1.0
PRINT A(J) + 1; " "; A(3) - 2; " "; A(J) * 2; " "; A(J + 1) * A(J + 4)
PRINT A(J + 1) > A(J); " "; A(4) = 3; " "; A(4) = 3.0; " "; A(K) < 2; " "; A(J + 3) <= J
PRINT 7 \ A(4); " "; A(4) MOD 2; " "; A(J + 4) / 2; " "; J - 1
PRINT A(2) + A(2); " "; A(2) + 1; " "; A(2) = "t"
I = 3
PRINT A(I - 1) + "u"; " "; A(I + 1) + I
IF A(J + 4) > A(K) THEN
  PRINT "greater"
ENDIF
WHILE I < A(4) + 2
  I = I + 1
WEND
PRINT I
Q = 5
S = "s"
PRINT Q + S; " "; S + Q
PRINT A(J + 5) > A(J)
