REM trimming, squeezing, case, repeating and enclosing
Q = CHR(34)
PRINT "[" + TRIM(" " + CHR(9) + " x " + CHR(10)) + "] [" + LTRIM("  a ") + "] [" + RTRIM("  a ") + "] [" + TRIM("   ") + "]"
PRINT "[" + SQUEEZE(" Hi  there ") + "] [" + SQUEEZE("a ,  b") + "] [" + SQUEEZE("( ( x") + "] [" + SQUEEZE("") + "]"
PRINT LCASE("AbC-1"); " "; UCASE("AbC-1"); " "; LOWER$("XY"); " "; UPPER("xy")
PRINT "[" + SPACE(3) + "] [" + SPACE(-2) + "] [" + SPC(0) + "]"
PRINT STRING(3, "ab"); " "; STRING(2, 65); " "; STRING(2, 321); " ["; STRING(-1, "x"); "] ["; STRING(2, 0); "]"
PRINT ENCLOSE("abc", "()"); " "; ENCLOSE("abc"); " "; ENCLOSE("abc", "|"); " ["; ENCLOSE("abc", ""); "]"
PRINT DISCLOSE("(a(b)c)"); " "; DISCLOSE("((a)"); " "; DISCLOSE(Q + "x'y'z" + Q); " "; DISCLOSE(Q + "x'y" + Q)
PRINT DISCLOSE("f(x) = {y}", "{}"); " ["; DISCLOSE("no pairs", "()"); "] "; DISCLOSE("  [1, [2], 3] rest")
