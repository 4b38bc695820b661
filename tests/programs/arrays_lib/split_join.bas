REM SPLIT, WSPLIT and JOIN
Q = CHR(34)
SPLIT "/etc/temp/filename.ext", "/.", V
PRINT LEN(V); " "; V
SPLIT "a,,b", ",", V
PRINT V
SPLIT "a,b,", ",", V
PRINT V
SPLIT "", ",", V
PRINT LEN(V); " "; V
SPLIT "a," + Q + "b,c" + Q + ",d", ",", V, Q + Q
PRINT LEN(V); " "; V
SPLIT " x ,  y ", ",", V USE TRIM(x)
PRINT V
SPLIT "1 2 3", " ", V USE x * 10
PRINT V
WSPLIT "a b  c", " ", V
PRINT LEN(V); " "; V
A = [1, 2.5, "x"]
JOIN A, "-", S
PRINT S
SPLIT "", ",", E
JOIN E, ",", S
PRINT "[" + S + "]"
DIM B(999)
FOR I = 0 TO 999
  B(I) = "abcdefghij"
NEXT
JOIN B, "", S
PRINT LEN(S); " "; MID(S, 9991)
SPLIT "a:b:c", ":", V
JOIN V, " + ", S
PRINT S
JOIN V, "", V
PRINT V
