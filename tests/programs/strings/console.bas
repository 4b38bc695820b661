REM TAB and CAT give console codes, INKEY and INPUT() read keys from standard input
T = TAB(10)
PRINT LEN(T); " "; ASC(T); " "; MID(T, 2)
PRINT LEN(CAT(5)); LEN(CAT(79)); LEN(CAT(100)); " "; LEN(CAT(0)); LEN(CAT(1)); " "; LEN(CAT(-1))
PRINT MID(CAT(85), 2); " "; MID(CAT(93), 2); " "; MID(CAT(-3), 2); " "; MID(CAT(2), 2)
PRINT "[" + INPUT(3) + "]"
PRINT "[" + INKEY + "]"
PRINT "[" + INPUT$(2) + "]"
K = INPUT(1)
PRINT ASC(K)
PRINT "[" + INPUT(0) + "]"
