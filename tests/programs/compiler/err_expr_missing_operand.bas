PRINT "not run"
X = 1 +
PRINT X
