PRINT "start"
PRINT ROUND(2.555, 2, 7)
PRINT "not reached"
