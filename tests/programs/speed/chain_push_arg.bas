REM CHAIN from inside a function called as an argument of a SUB call, after an argument
REM was pushed: the next program runs there, and the call and its arguments are gone
SUB SHOW(A, B)
  PRINT A; B
END
FUNC LEAVE(N)
  PRINT "leaving with "; N
  CHAIN "chain_call_next"
  LEAVE = N
END
SHOW 1, 2
SHOW 3, LEAVE(4)
PRINT "not reached"
