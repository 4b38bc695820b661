PLAY "T32T255L64"
PRINT "T32 and T255 are accepted"
PLAY "T31"
PRINT "not reached"
