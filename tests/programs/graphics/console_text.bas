REM Console text on the graphics screen: cursor rules, read back with XPOS/YPOS and POINT.
DIM R$(20)
N = 0
SUB NOTE(T$)
  R$(N) = T$: N = N + 1
END SUB
PRINT STRING(79, "x");
NOTE "79 fit " + STR(XPOS) + " " + STR(YPOS)
PRINT "y";
NOTE "80th wraps " + STR(XPOS) + " " + STR(YPOS)
PRINT
PRINT CHR(9);
NOTE "tab " + STR(XPOS)
PRINT "abc" + CHR(9);
NOTE "tab after 3 " + STR(XPOS)
PRINT
PRINT CHR(27) + "[5GZ";
NOTE "esc G " + STR(XPOS)
PRINT
AT 0, 100
PRINT "abc" + CHR(13);
NOTE "cr erases " + STR(POINT(9, 110)) + " " + STR(XPOS)
AT 100, 200
PRINT "W";
NOTE "at " + STR(XPOS) + " " + STR(YPOS)
AT 641, 0
NOTE "at outside " + STR(XPOS) + " " + STR(YPOS)
LOCATE 3, 10
NOTE "locate " + STR(XPOS) + " " + STR(YPOS)
AT 0, 470
PRINT "low";
NOTE "last row clipped " + STR(XPOS) + " " + STR(YPOS)
CLS
PSET 5, 40, 4
FOR I = 1 TO 29
  PRINT
NEXT
NOTE "after 29 lines " + STR(YPOS) + " " + STR(POINT(5, 40))
PRINT
NOTE "scrolled " + STR(YPOS) + " " + STR(POINT(5, 24)) + " " + STR(POINT(5, 40))
CLS
FOR I = 0 TO N - 1
  PRINT R$(I)
NEXT
COLOR 1, 14
PRINT "Colours do not reach the stream"
