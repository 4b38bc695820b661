REM SUB and FUNC calls whose arguments include user functions, texts and expressions the
REM fast form leaves to the evaluator: the arguments are pushed in order, each call made
REM while the arguments before it wait on the stack (STKDUMP shows them, last)
SUB SHOW(A, B, C)
  PRINT A; "|"; B; "|"; C
END
FUNC TWICE(N)
  TWICE = N * 2
END
FUNC NAME(N)
  IF N > 2 THEN EXIT FUNC
  NAME = "n" + STR(N)
END
FUNC PEEK(N)
  STKDUMP
  PEEK = N
END
FUNC BUMP(N)
  COUNT = COUNT + 1
  BUMP = N + COUNT
END
T = "text"
X = 7
FOR I = 1 TO 3
  SHOW I * 10, TWICE(I), NAME(I)
NEXT I
SHOW T, TWICE(X) + 1, T + "!"
COUNT = 0
SHOW BUMP(1), COUNT, BUMP(1)
R = TWICE(TWICE(X))
PRINT R
SHOW TWICE(1), "a" + NAME(1), X MOD 4
SHOW X, PEEK(X - 1), 3
