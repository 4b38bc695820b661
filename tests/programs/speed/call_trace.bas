REM TRON markers and the current line around functions called from LET expressions
FUNC SQ(N)
  SQ = N * N
END
FUNC SUMSQ(N)
  IF N = 0 THEN
    SUMSQ = 0
  ELSE
    SUMSQ = SQ(N) + SUMSQ(N - 1)
  ENDIF
END
TRON
X = SUMSQ(3) + 1
PRINT X
Y = SQ(2) * SQ(3)
PRINT Y
TROFF
PRINT SUMSQ(4)
