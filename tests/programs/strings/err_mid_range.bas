PRINT "before"
PRINT MID("abc", 4)
PRINT "after"
