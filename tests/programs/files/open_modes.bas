REM OUTPUT empties, no FOR keeps the contents, APPEND starts at the end, INPUT may write too
OPEN "f.txt" FOR OUTPUT AS #1
PRINT #1, "0123456789"
CLOSE #1
OPEN "f.txt" FOR APPEND AS #1
PRINT LOF(1); " "; SEEK(1); " "; EOF(1)
PRINT #1, "ab"
PRINT LOF(1); " "; SEEK(1)
CLOSE #1
OPEN "f.txt" AS #2
SEEK #2, 3
PRINT #2, "X";
SEEK #2, 0
LINE INPUT #2, L
PRINT L
CLOSE #2
OPEN "f.txt" FOR INPUT AS #3
PRINT #3, "in";
CLOSE #3
TLOAD "f.txt", T
PRINT T
OPEN "f.txt" FOR OUTPUT AS #1
PRINT LOF(1); " "; EOF(1)
CLOSE #1
REM a second hard link sees what OUTPUT writes: the file is emptied in place
RUN "ln f.txt g.txt && chmod 640 f.txt"
OPEN "f.txt" FOR OUTPUT AS #1
PRINT #1, "new"
CLOSE #1
TLOAD "g.txt", T
PRINT T; " "; ACCESS("f.txt")
REM a failed open leaves the number free
OPEN "missing.txt" AS #4
