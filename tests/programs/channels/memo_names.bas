REM Memos: every mode, names cut at their first ".", prefixes in any case
OPEN "MEMO:a" FOR OUTPUT AS #1
PRINT #1, "first"
CLOSE #1
OPEN "memo:a" FOR APPEND AS #1
PRINT #1, "second"
CLOSE #1
OPEN "Memo:v1.2" FOR OUTPUT AS #2
PRINT #2, "dotted"
CLOSE #2
OPEN "b.txt" FOR OUTPUT AS #3
CLOSE #3
OPEN "mEmO:a" AS #1
SEEK #1, 6
LINE INPUT #1, L$
PRINT "at 6: "; L$
CLOSE #1
OPEN "MEMO:a" FOR INPUT AS #1
PRINT "length"; LOF(1)
WHILE NOT EOF(1)
  LINE INPUT #1, L$
  PRINT L$
WEND
CLOSE #1
F = FILES("memo:*")
FOR I = 0 TO UBOUND(F)
  PRINT "memo "; F(I)
NEXT
F = FILES("MEMO:v*")
PRINT "v* gives "; F(0); ","; UBOUND(F) + 1
PRINT EXIST("memo:a"), EXIST("MEMO:b"), EXIST("b.txt")
PRINT ISFILE("memo:a"), ISDIR("memo:a"), ACCESS("memo:a") = ACCESS("a.mem"), ACCESS("memo:a") > 0, ACCESS("memo:none")
KILL "MEMO:a"
KILL "memo:nothing"
PRINT EXIST("memo:a"), EXIST("a.mem"), EXIST("v1.2.mem")
OPEN "MEMO:v1.2" AS #4
PRINT SEEK(4)
