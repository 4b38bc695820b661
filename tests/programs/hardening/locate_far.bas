REM A cell too far off the screen in either direction leaves the cursor where it was.
LOCATE 1, -2147483648
LOCATE -2147483648, 1
LOCATE 2147483647, 2147483647
LOCATE 1, 1
PRINT "A"; XPOS; YPOS
LOCATE 3, 5
LOCATE 1, -2147483648
PRINT "B"; XPOS; YPOS
