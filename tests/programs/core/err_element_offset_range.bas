DIM A(3)
J = 3
PRINT "before"
PRINT A(J + 1)
PRINT "after"
