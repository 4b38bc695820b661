REM Documents have no SEEK() position, only the SEEK statement
OPEN "PDOC:s" FOR OUTPUT AS #1
PRINT #1, "abc"
SEEK #1, 1
PRINT "length"; LOF(1); ", at end:"; EOF(1)
PRINT SEEK(1)
