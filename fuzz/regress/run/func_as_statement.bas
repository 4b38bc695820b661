REM A FUNC called as a statement throws its result away: a loop of such calls, at the top and
REM inside another function, keeps nothing on the stack.
FUNC F(K)
  F = K * 2
END
FUNC G(N)
  FOR I = 1 TO 300
    F I
  NEXT
  G = N + 1
END
FOR J = 1 TO 300
  F J
NEXT
PRINT G(5); F(4)
