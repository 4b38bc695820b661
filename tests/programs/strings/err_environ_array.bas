REM ENVIRON takes a text of the form name=value, never an array
A = ["VN_X=1"]
ENVIRON A
PRINT "not reached"
