PLAY "T255L64N84N0"
PRINT "N84 and N0 are accepted"
PLAY "N85"
PRINT "not reached"
