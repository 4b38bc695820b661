REM fetch.bas - a small web client over a TCP socket: it asks a server for a page and prints
REM the status, the headers it cares about and the text of the page.
REM Run: vornrun fetch.bas host:port [path]     for example: vornrun fetch.bas 127.0.0.1:8000 /
SPLIT COMMAND, " ", ARGS
IF LEN(ARGS) < 1 THEN
  PRINT "usage: vornrun fetch.bas host:port [path]"
  END 2
ENDIF
ADDR = ARGS(0)
PATH = "/"
IF LEN(ARGS) > 1 THEN PATH = ARGS(1)
HOST = LEFT(ADDR, RINSTR(ADDR, ":") - 1)
CR = CHR(13)

OPEN "SOCL:" + ADDR AS #1
PRINT #1, "GET " + PATH + " HTTP/1.0" + CR
PRINT #1, "Host: " + HOST + CR
PRINT #1, "Connection: close" + CR
PRINT #1, CR

REM The status line, then the headers up to the empty line; CR LF ends every header line.
LINE INPUT #1, STATUS
PRINT "Status: "; TRANSLATE(STATUS, CR)
REPEAT
  LINE INPUT #1, H
  H = TRANSLATE(H, CR)
  IF UCASE(LEFT(H, 13)) = "CONTENT-TYPE:" THEN PRINT "Type:  "; TRIM(MID(H, 14))
UNTIL H = ""
PRINT "----"
LINES = 0
WHILE NOT EOF(1)
  LINE INPUT #1, L
  PRINT L
  LINES ++
WEND
CLOSE #1
PRINT "----"
PRINT LINES; " lines of text"
