PLAY "T255L64MQC"
PRINT "not reached"
