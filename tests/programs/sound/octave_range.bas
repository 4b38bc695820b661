PLAY "O6"
PRINT "O6 is accepted"
PLAY "O7"
PRINT "not reached"
