REM CHAIN after fast loops: the next program gets a fast form of its own code
DIM A(10)
T = 0
FOR I = 1 TO 10
  A(I) = I * I
  T = T + A(I)
NEXT I
PRINT "first "; T
CHAIN "chain_fast_next"
