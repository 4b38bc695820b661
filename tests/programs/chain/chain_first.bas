A = 5
S = "kept?"
PRINT "first "; A
CHAIN "chain_second"
PRINT "not reached"
