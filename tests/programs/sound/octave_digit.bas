PLAY "O"
PRINT "not reached"
