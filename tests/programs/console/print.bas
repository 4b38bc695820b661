PRINT 1, 2
PRINT 1; 2;
PRINT
PRINT [1, 2; 3, 4]; [1, [2, 3]]
PRINT 3.5; " "; 1 / 3; " "; -0.25
SPRINT S; "a"; 12
PRINT LEN(S)
SPRINT S; "a"; 12;
PRINT S; "|"
U = ""
FOR I = 1 TO 60
  SPRINT T; U; "abcdefghij";
  U = T
NEXT
PRINT LEN(T)
