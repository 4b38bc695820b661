REM SORT of 100 000 numbers; time it with: /usr/bin/time vornrun -q bench/sort_100k.bas
N = 100000
DIM A(N - 1)
S1 = 1
S2 = 2
FOR I = 0 TO N - 1
  S1 = (S1 * 171) MOD 30269
  S2 = (S2 * 172) MOD 30307
  A(I) = S1 * 30307 + S2
NEXT
SORT A
BAD = 0
FOR I = 1 TO N - 1
  IF A(I - 1) > A(I) THEN BAD = BAD + 1
NEXT
PRINT "sorted "; N; " numbers, "; BAD; " out of order, from "; A(0); " to "; A(N - 1)
