PLAY "V100"
PRINT "V100 is accepted"
PLAY "V101"
PRINT "not reached"
