INPUT ;"P"; A, B
PRINT "<"; A; B; ">"
INPUT ; C
PRINT "|"; C
INPUT "Q", D, E
PRINT D; E
