S = ""
FOR I = 1 TO 64
  S = S + "#x"
NEXT
PRINT "start"
PRINT USING S; 1
