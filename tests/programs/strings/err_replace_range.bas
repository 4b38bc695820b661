PRINT REPLACE("abcdef", 7, "X")
PRINT REPLACE("abcdef", 8, "X")
