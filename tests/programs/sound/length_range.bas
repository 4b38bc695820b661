PLAY "L64"
PRINT "L64 is accepted"
PLAY "L0"
PRINT "not reached"
