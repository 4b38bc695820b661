' statement forms that the compiler rewrites
X = 1 : X += 4 : X ++ : X -= 2 : X *= 3
PRINT X
I = 0
WHILE I < 3 DO I ++
PRINT I
IF I = 3 THEN PRINT "three" ELSE PRINT "other"
IF I = 4 THEN PRINT "four" ELSE PRINT "not four" : PRINT "same line"
PRINT TWICE(21)
DEF TWICE(N) = N * 2
S = 1 + &
2
PRINT S
FOR K = 1 TO 2
  FOR J = 1 TO 2
    IF K * J = 2 THEN GOTO DONE
  NEXT
NEXT
LABEL DONE
PRINT K; J
ON 2 GOSUB 100, 200
PRINT "back"
L << 7 : L << 8
PRINT L
END
100 PRINT "one" : RETURN
200 PRINT "two" : RETURN
