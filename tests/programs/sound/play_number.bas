PLAY 5
PRINT "not reached"
