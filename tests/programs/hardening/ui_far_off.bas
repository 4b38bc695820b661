REM Elements far off the screen are drawn without overflowing their frames.
BUTTON 10, -2147483648, "OK"
BUTTON 2147483647, 2147483647, "FAR"
PRINT "waiting"
DOFORM "form"
