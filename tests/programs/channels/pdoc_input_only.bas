REM A document opened for reading refuses writes
OPEN "PDOC:r" FOR OUTPUT AS #1
PRINT #1, "kept"
CLOSE #1
OPEN "PDOC:r" FOR INPUT AS #1
PRINT #1, "lost"
