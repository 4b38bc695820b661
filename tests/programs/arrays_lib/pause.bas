REM PAUSE takes one key; with seconds it ends at a key, at the deadline or at the end of input
PRINT "first"
PAUSE
PRINT "[" + INKEY + "]"
PAUSE 1
PRINT "[" + INKEY + "]"
N = 0
PAUSE N
PRINT "[" + INKEY + "]"
PAUSE 1
PRINT "end"
