REM CHAIN from inside a function called from a LET expression, after fast calls: the
REM next program runs there, and the caller's expression and fast form are gone
FUNC TWICE(N)
  TWICE = N * 2
END
FUNC LEAVE(N)
  PRINT "leaving with "; N
  CHAIN "chain_call_next"
  LEAVE = N
END
T = 0
FOR I = 1 TO 5
  T = T + TWICE(I) * TWICE(I + 1)
NEXT I
PRINT "first "; T
T = T + LEAVE(T) + TWICE(1)
PRINT "not reached"
