PRINT "before"
PEN 1
PRINT "after"
