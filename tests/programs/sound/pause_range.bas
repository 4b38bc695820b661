PLAY "T255P64"
PRINT "P64 is accepted"
PLAY "P65"
PRINT "not reached"
