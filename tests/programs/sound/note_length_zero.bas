PLAY "C0"
PRINT "not reached"
