PRINT INSTR(3, "abcabc", "c")
PRINT INSTR(7, "abcabc", "c")
