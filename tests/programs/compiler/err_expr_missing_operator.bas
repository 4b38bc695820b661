PRINT "not run"
PRINT 1 2 3
