PRINT "ok"
CHAIN "chain_broken.bas"
