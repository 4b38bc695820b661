REM wordcount.bas - counts the lines, words and characters of a text file, then keeps
REM the counts as typed records in a binary file and reads them back.
REM Run: vornrun wordcount.bas [file]   (default: this program itself)
NAME = COMMAND
IF NAME = "" THEN NAME = "wordcount.bas"
IF NOT EXIST(NAME) THEN
  PRINT "No such file: "; NAME
  END 1
ENDIF

LINES = 0 : WORDS = 0 : CHARS = 0 : LONGEST = ""
OPEN NAME FOR INPUT AS #1
WHILE NOT EOF(1)
  LINE INPUT #1, L
  LINES ++
  CHARS += LEN(L) + 1
  WSPLIT L, " ", PARTS
  FOR W IN PARTS
    IF W <> "" THEN WORDS ++
    IF LEN(W) > LEN(LONGEST) THEN LONGEST = W
  NEXT
WEND
CLOSE #1
PRINT NAME; ": "; LINES; " lines, "; WORDS; " words, "; CHARS; " characters"
PRINT "Longest word: "; LONGEST

REM WRITE # keeps each value's type: an integer stays an integer, an array keeps its shape.
STATS = [LINES, WORDS, CHARS]
OPEN "counts.dat" FOR OUTPUT AS #2
WRITE #2; NAME, STATS, LONGEST
CLOSE #2
OPEN "counts.dat" FOR INPUT AS #2
PRINT "counts.dat: "; LOF(2); " bytes of records"
READ #2; N, S, LW
CLOSE #2
PRINT "Read back: "; N; " "; S; " "; LW
KILL "counts.dat"
