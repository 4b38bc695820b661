PRINT "not run"
FOR I = 1 TO : NEXT
