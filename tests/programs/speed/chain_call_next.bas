REM Started by CHAIN from chain_call, from inside a function: calls of its own
FUNC HALF(N)
  HALF = N / 2
END
U = 0
FOR J = 1 TO 4
  U = U + HALF(J) + HALF(HALF(J))
NEXT J
PRINT "next "; U
