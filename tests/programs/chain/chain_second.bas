REM Started by CHAIN from chain_first: the variables of that program are gone.
PRINT "second "; A; "["; S; "]"
END 4
