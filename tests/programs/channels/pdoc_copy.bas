REM COPY, RENAME, TLOAD and TSAVE between plain files, documents and memos
OPEN "a.txt" FOR OUTPUT AS #1
PRINT #1, "copied text"
CLOSE #1
COPY "a.txt", "PDOC:doc"
TLOAD "PDOC:doc", L
PRINT L(0)
COPY "PDOC:doc", "MEMO:m"
TLOAD "MEMO:m", L
PRINT L(0)
RENAME "memo:m", "pdoc:d2"
PRINT EXIST("memo:m"), EXIST("pdoc:d2")
TLOAD "PDOC:d2", L
PRINT L(0)
TSAVE "PDOC:saved", L
TLOAD "PDOC:saved", S, 1
PRINT S
