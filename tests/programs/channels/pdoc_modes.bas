REM Documents are written back for OUTPUT, APPEND, and an open without a mode that wrote
MKDIR "tmpd"
OPEN "PDOC:d" FOR OUTPUT AS #1
PRINT #1, "one"
SUB TEMPS(WHEN)
  LOCAL N, V
  N = 0
  FOR V IN FILES("tmpd/*")
    N ++
  NEXT
  PRINT "temporary files "; WHEN; ":"; N
END
TEMPS "while open"
CLOSE #1
OPEN "PDOC:d" FOR APPEND AS #1
PRINT #1, "two"
CLOSE #1
TLOAD "PDOC:d", L
PRINT "after append: "; L(0); ","; L(1)
REM Without a mode: reading, seeking and overwriting in place
OPEN "PDOC:d" AS #1
SEEK #1, 4
PRINT #1, "TWO"
SEEK #1, 0
LINE INPUT #1, A
CLOSE #1
TLOAD "PDOC:d", L
PRINT "in place: "; A; " then "; L(0); ","; L(1)
REM An open that writes nothing leaves the file alone: removed meanwhile, it stays away
OPEN "PDOC:d" AS #1
KILL "pdoc:d"
CLOSE #1
PRINT "untouched:"; EXIST("pdoc:d")
OPEN "PDOC:d" FOR INPUT AS #1
KILL "pdoc:d"
CLOSE #1
PRINT "input:"; EXIST("pdoc:d")
REM A document named from one directory is packed there even after CHDIR
MKDIR "sub"
OPEN "PDOC:c" FOR OUTPUT AS #2
PRINT #2, "written before the change of directory"
CHDIR "sub"
CLOSE #2
CHDIR ".."
PRINT "here:"; EXIST("pdoc:c"); ", in sub:"; EXIST("pdoc:sub/c")
OPEN "PDOC:sub/e" FOR OUTPUT AS #3
PRINT #3, "in a folder"
CLOSE #3
TLOAD "PDOC:sub/e", L
F = FILES("pdoc:sub/*")
PRINT L(0); " as "; F(0)
TEMPS "left"
