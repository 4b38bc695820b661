PRINT "waiting"
PAUSE
PRINT "never"
