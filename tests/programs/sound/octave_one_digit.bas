PLAY "O12"
PRINT "not reached"
