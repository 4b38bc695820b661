REM an error in an ELIF condition names the line of the ELIF
X = 2
IF X = 1
  PRINT "one"
ELIF 1 / (X - 2)
  PRINT "two"
ENDIF
