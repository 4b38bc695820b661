PLAY "T255L64CM"
PRINT "an M at the end ends PLAY"
