S = "abc"
I = 4
PRINT MID(S, 1, 2)
PRINT MID(S, I)
PRINT "after"
