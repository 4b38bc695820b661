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
REM EOF(1) is only sure once the server has closed, so a read that meets the end gives ""
REM with EOF(1) set, and that empty piece is no line of the page.
LINES = 0
REPEAT
  LINE INPUT #1, L
  IF L <> "" OR NOT EOF(1) THEN
    PRINT L
    LINES ++
  ENDIF
UNTIL EOF(1)
CLOSE #1
PRINT "----"
PRINT LINES; " lines of text"
