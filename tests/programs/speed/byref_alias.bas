REM parameters that alias variables the fast form reads: BYREF slots, by-value copies,
REM a parameter named like the global it is called with, and recursion
SUB BUMP(BYREF A, B)
  A = A + B
  X = X * 10 + A
END
FUNC TWICE(X)
  X = X * 2
  TWICE = X + G
END
FUNC TAIL(T, N)
  T = T + "!"
  TAIL = RIGHT(T, N)
END
FUNC DOWN(N)
  IF N <= 0 THEN
    DOWN = 0
  ELSE
    DOWN = N + DOWN(N - 1)
  ENDIF
END
X = 1
BUMP X, 2
PRINT X
DIM V(3)
V(2) = 5
BUMP V(2), V(2)
PRINT V(2)
G = 100
X = 7
PRINT TWICE(X); " "; X; " "; TWICE(X + 1); " "; TWICE(TWICE(1))
S = "abc"
PRINT TWICE(3.25); " "; DOWN(10); " "; TAIL(S, 2); " "; S; " "; TAIL(S, 2 + 1)
PRINT TAIL(S + "x", LEN(S)); " "; TAIL(S, TWICE(1) - 100); " "; S
R = 0
FOR I = 1 TO 3
  R = R + TWICE(I) + DOWN(I)
NEXT I
PRINT R
