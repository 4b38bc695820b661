REM an error after a jump to a label names the label's line
GOTO 40
PRINT "not here"
40 PRINT 1/0
