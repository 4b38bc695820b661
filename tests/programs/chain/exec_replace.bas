PRINT "before exec";
EXEC "echo hi"
PRINT "not reached"
