REM INSTR, RINSTR and TRANSLATE
PRINT INSTR("abcabc", "bc"); " "; RINSTR("abcabc", "bc"); " "; INSTR(3, "abcabc", "bc"); " "; INSTR("", "x")
PRINT INSTR("abc", ""); " "; INSTR(2, "abc", ""); " "; RINSTR("abcabc", ""); " "; INSTR("abc", "d"); " "; INSTR("abc", "abcd")
PRINT RINSTR(2, "abcabc", "ab"); " "; RINSTR(5, "abcabc", "ab"); " "; RINSTR("aaaa", "aa"); " "; INSTR(6, "abcabc", "c")
PRINT TRANSLATE("Hello world", "o", "O")
PRINT "[" + TRANSLATE("aaa", "a") + "] [" + TRANSLATE("abc", "", "x") + "] [" + TRANSLATE("a.b.c", ".", "::") + "] [" + TRANSLATE("aaa", "aa", "b") + "]"
