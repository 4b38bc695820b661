REM a text grown at its end, or given a text in front, in the shapes the loop uses and others
S = ""
FOR I = 1 TO 5
  S = S + CHR(64 + I)
NEXT I
PRINT S; " "; LEN(S)
S = S + S
PRINT S
S = S + MID(S, 2, 3)
PRINT S
S = S + (CHR(49) + "2")
PRINT S
S = S + 7
PRINT S
S = S + 1.5
PRINT S
N = 5
N = N + 1
PRINT N
N = N + "x"
PRINT N
DIM A(3)
A(1) = "p"
A(1) = A(1) + "q"
A(1) = A(1) + A(1)
PRINT A(1)
T = "u"
T = T + GROW()
PRINT T; " "; G
G = "g"
G = G + GROW()
PRINT G
B = "s"
SWAPIN B
PRINT B
RV = ""
FOR I = 1 TO 5
  RV = MID("abcde", I, 1) + RV
NEXT I
PRINT RV
RV = RV + RV
PRINT RV
X = 3
RV = "z" + X
PRINT RV
E = ""
E = E + ""
PRINT "["; E; "]"; LEN(E)
E = E + CHR(0) + "k"
PRINT LEN(E)

FUNC GROW()
  G = G + "!"
  GROW = "w"
END

SUB SWAPIN(BYREF P)
  P = "b"
  P = P + "c"
  P = P + UCASE(P)
END
