REM File numbers: any integer expression, with or without '#' (statements and functions); CLOSE takes a list or nothing
OPEN "a" FOR OUTPUT AS #1
OPEN "b" FOR OUTPUT AS 3
PRINT FREEFILE
F = FREEFILE
OPEN "c" FOR OUTPUT AS #F + 2
PRINT FREEFILE
CLOSE #1, #F + 2
PRINT FREEFILE
OPEN "a" AS #1
CLOSE
PRINT FREEFILE
OPEN "b" AS 256
PRINT FREEFILE; EOF(256)
CLOSE 256
REM the functions take the '#' of a file number as well
OPEN "n" FOR OUTPUT AS #2
PRINT #2, "abc"
SEEK #2, 1
PRINT INPUT(2, #2); EOF(#2); LOF(#2); SEEK(# 2); ASC(INPUT(1, 2)); EOF(2)
CLOSE #2
