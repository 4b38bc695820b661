PRINT "never run"
READ#
