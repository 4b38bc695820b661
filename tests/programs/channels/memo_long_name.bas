REM Memo names: the longest the disk takes works, one over 255 bytes is refused
N$ = STRING$(251, "m")
OPEN "MEMO:" + N$ FOR OUTPUT AS #1
PRINT #1, "long"
CLOSE #1
F = FILES("memo:m*")
PRINT EXIST("memo:" + N$), LEN(F(0))
KILL "memo:" + N$
PRINT EXIST("memo:" + N$)
PRINT EXIST("memo:" + STRING$(300, "x"))
