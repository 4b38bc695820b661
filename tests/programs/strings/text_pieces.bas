REM Text built by appending and prepending pieces: characters, variables, literals, cuts
S = ""
FOR I = 1 TO 10
  S = S + CHR(64 + I)
NEXT I
PRINT S; " "; LEN(S)
S = S + CHR(0)
PRINT S; " "; LEN(S)
T = "xyz"
S = S + T
S = S + "-lit-"
S = S + MID(T, 2, 1)
S = S + MID(T, 2)
S = S + MID(T, 2, "9")
S = S + MID(T, 3, 0)
PRINT S
RV = ""
FOR I = 1 TO LEN(T)
  RV = MID(T, I, 1) + RV
NEXT I
PRINT RV
RV = CHR(33) + RV
RV = T + RV
RV = "ab" + RV
RV = CHR(0) + RV
PRINT RV; " "; LEN(RV)
N = 5
RV = N + RV
PRINT RV
PRINT ASC(MID(S, 3, 1)); " "; ASC(MID(S, 3, 0)); " "; ASC(T); " "; ASC(""); " "; ASC(MID(T, 1 + 1))
H = 0
FOR I = 1 TO LEN(S) STEP 2
  H = H * 3 + ASC(MID(S, I, 1))
NEXT I
PRINT H
SUB TWICE(BYREF A, BYREF B)
  A = B + A
  A = A + B
END
X = "ab"
TWICE X, X
PRINT X
Y = "cd"
TWICE X, Y
PRINT X; " "; Y
L = "abcabcabcabcabcabcabcabcabcabcabcabcabcabc"
PRINT INSTR(L, "cab"); " "; INSTR(5, L, "cab"); " "; INSTR(L, "abcabcabcabcabcabcx"); " "; INSTR(2, L, "bcabcabcabcabcabca")
PRINT INSTR(L, ""); " "; INSTR(3, L, T); " "; INSTR(L + "", MID(L, 4, 17)); " "; INSTR("", "a")
S = "abc"
S = S + MID(T, 4, 1)
PRINT "not reached"
