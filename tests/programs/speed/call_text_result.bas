REM a text from a call where the expression expects a number: what the evaluator makes of it
FUNC WORD(N)
  PRINT "called "; N
  WORD = "ab"
END
X = 2 * WORD(1)
PRINT X
X = -WORD(2)
PRINT "not reached"
