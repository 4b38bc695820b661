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
WEND
REPEAT : PRINT "repeat at "; PROGLINE
  I --
UNTIL I = 0
FOR K = 1 TO 2 : PRINT "body at "; PROGLINE
NEXT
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
