REM Documents: texts of every size come back as written, line ends stored as line feeds
CR = CHR(13)
LF = CHR(10)
SUB TRIP(NAME, T, WANT)
  OPEN "PDOC:" + NAME FOR OUTPUT AS #1
  PRINT #1, T;
  CLOSE #1
  TLOAD "PDOC:" + NAME, BACK, 1
  PRINT NAME; ": "; LEN(T); " bytes written, "; LEN(BACK); " read, ";
  IF BACK = WANT THEN PRINT "same" ELSE PRINT "DIFFERENT"
END
TRIP "empty", "", ""
TRIP "one", "one line" + LF, "one line" + LF
T = STRING(4095, "a") + LF
TRIP "exact", T, T
T = ""
WHILE LEN(T) < 10000 DO T = T + "Line " + STR(LEN(T)) + " of the long text" + LF
T = LEFT(T, 10000)
TRIP "long", T, T
T = STRING(4095, "b") + CR + LF + "after"
TRIP "crlf", T, STRING(4095, "b") + LF + "after"
TRIP "controls", "page" + CHR(12) + "lone" + CR + "bell" + CHR(7) + "tab" + CHR(9), "page" + LF + "lone" + LF + "belltab" + CHR(9)
REM Line by line, and the whole length of the unpacked text
OPEN "PDOC:long" FOR INPUT AS #2
PRINT "length of long:"; LOF(2)
N = 0
WHILE NOT EOF(2)
  LINE INPUT #2, L
  N ++
WEND
CLOSE #2
PRINT "lines of long:"; N; ", last: "; L
TLOAD "PDOC:crlf", LINES
PRINT "crlf lines:"; UBOUND(LINES) + 1; " "; LINES(1)
F = FILES("pdoc:*")
FOR I = 0 TO UBOUND(F)
  PRINT F(I); " ";
NEXT
PRINT
REM A missing document opened for reading is created empty and ends at once
OPEN "PDOC:fresh" FOR INPUT AS #3
PRINT "fresh:"; EOF(3), LOF(3), EXIST("pdoc:fresh")
CLOSE #3
KILL "pdoc:fresh"
PRINT EXIST("pdoc:fresh"), EXIST("fresh.pdc"), ISFILE("PDOC:long"), ACCESS("pdoc:long") = ACCESS("long.pdc")
