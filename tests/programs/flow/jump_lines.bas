REM the line that runs is current after every kind of jump
GOTO 200
PRINT "not here"
200 PRINT "200 at "; PROGLINE
GOSUB S : PRINT "back at "; PROGLINE
GOTO T
LABEL S: PRINT "S at "; PROGLINE : RETURN
LABEL T
ON 1 GOSUB U : PRINT "ON back at "; PROGLINE
I = 0
WHILE I < 2 : PRINT "head at "; PROGLINE
  I ++
WEND : PRINT "after WEND at "; PROGLINE
REPEAT : PRINT "repeat at "; PROGLINE
  I --
UNTIL I = 0
FOR K = 1 TO 2 : PRINT "body at "; PROGLINE
NEXT
FOR K = 3 TO 1 : PRINT "not here"
NEXT : PRINT "skipped to "; PROGLINE
WHILE I > 5 : PRINT "not here"
WEND : PRINT "not entered, at "; PROGLINE
FOR K = 1 TO 3
  IF K = 2 THEN EXIT
NEXT : PRINT "EXIT to "; PROGLINE
SUB P
  PRINT "in P at "; PROGLINE
END
P : PRINT "after P at "; PROGLINE
TRON
GOTO V
PRINT "not here"
LABEL V: GOSUB U : TROFF
PRINT
END
LABEL U: PRINT "U at "; PROGLINE : RETURN
