CLS
COLOR 2, 0
LOCATE 3, 4
AT 1, 1
DELAY 1
PRINT "console"; TXTW("abc"); TXTH("abc")
