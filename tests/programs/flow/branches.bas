FOR K = 1 TO 4
  IF K = 1 THEN
    PRINT "one"
  ELIF K = 2 THEN
    PRINT "two"
  ELIF K = 3
    PRINT "three"
  ELSE
    PRINT "many"
  ENDIF
NEXT
IF "0" THEN PRINT "a string is true"
IF "" THEN PRINT "never" ELSE PRINT "the empty literal is false"
X = 2
IF X THEN 100 ELSE 200
100 PRINT "at 100"
GOSUB 300
ON 2 GOSUB 400, 500
ON 1 GOTO 600, 700
600 PRINT "at 600"
FOR I = 1 TO 3
  J = 0
  WHILE J < 10
    J ++
    IF J = 2 THEN EXIT
  WEND
  IF I = 2 THEN EXIT FOR
NEXT
PRINT I; J
END
200 PRINT "never"
300 PRINT "in 300"
RETURN
400 PRINT "never"
RETURN
500 PRINT "in 500"
RETURN
700 PRINT "never"
