REM integers far apart still compare in their true order
A = 99999999
FOR I = 1 TO 4 : A = A + A : NEXT
B = 0 - A
PRINT A; " "; B
PRINT A > B; " "; A < B; " "; A = B; " "; A >= B; " "; A <= B; " "; A <> B
IF A > B THEN PRINT "greater"
