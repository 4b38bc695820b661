REM A file that is not a text database
OPEN "plain.pdc" FOR OUTPUT AS #1
PRINT #1, STRING(100, "z")
CLOSE #1
OPEN "PDOC:plain" FOR INPUT AS #1
