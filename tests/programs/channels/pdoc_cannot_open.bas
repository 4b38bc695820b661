REM A document in a folder that does not exist cannot be opened; the name is shown as written
OPEN "PDOC:nodir/x" FOR OUTPUT AS #1
