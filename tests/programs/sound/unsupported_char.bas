PLAY "T255L64CXD"
PRINT "not reached"
