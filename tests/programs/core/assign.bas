REM assignment forms, constants, END with an exit code
X = 4
X += 4
X ++
PRINT X
S = "a"
S = S + "b"
T = S
T = T + "c"
PRINT S; " "; T
CONST K = 3
PRINT K
CONST K = 5
PRINT K
A = [1, 2]
B = A
B(0) = 9
PRINT A; B
END 5
PRINT "not reached"
