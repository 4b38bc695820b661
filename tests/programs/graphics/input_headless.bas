REM Without a display the keys come from standard input and the console is mirrored.
INPUT "Name"; N$
PRINT "Hello "; N$; XPOS; YPOS
K$ = INKEY
PRINT LEN(K$)
