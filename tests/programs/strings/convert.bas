REM ASC, VAL, CHR, STR, OCT, HEX, BIN
PRINT ASC("A"); " "; ASC(""); " "; ASC(65); " "; ASC(CHR(200))
PRINT VAL("12"); " "; VAL("12abc"); " "; VAL("1 2"); " "; VAL(" 7 "); " "; VAL("1.5"); " "; VAL(2.5); " "; VAL("&HFF"); " "; VAL("-3") + 1
PRINT CHR(65); CHR(321); CHR(97); " "; LEN(CHR(0)); " "; ASC(CHR(-1))
PRINT "[" + STR(12) + "] [" + STR(2.5) + "] [" + STR(1 / 3) + "] [" + STR("x") + "] [" + STR(-7) + "] [" + STR(1E10) + "]"
PRINT HEX(255); " "; HEX(-1); " "; HEX(0); " "; OCT(8); " "; OCT(-1); " "; HEX$(4096)
PRINT BIN(5)
PRINT BIN(-2)
