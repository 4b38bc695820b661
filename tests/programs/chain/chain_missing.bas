PRINT "before"
CHAIN "no_such_program"
PRINT "after"
