REM A form waiting at the end of standard input stops the run instead of waiting forever.
BUTTON 10, 10, "OK"
PRINT "waiting"
DOFORM
PRINT "not reached"
