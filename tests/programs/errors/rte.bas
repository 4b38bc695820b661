PRINT "before"
RTE "bad value", 5; "x"
PRINT "never"
