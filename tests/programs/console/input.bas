INPUT A, B
PRINT A + B; ISNUMBER(A)
INPUT A, B
PRINT "["; A; "|"; B; "]"
INPUT "Name"; N
PRINT N
INPUT "Plain", N
PRINT N
INPUT Q
PRINT Q
LINE INPUT L
PRINT "<"; L; ">"
INPUT V
PRINT V + 1
SRC = "if x>1 then y"
SINPUT SRC; VIF, " ", VCOND, "then", VDO
PRINT "["; VIF; "]["; VCOND; "]["; VDO; "]"
INPUT Z
