REM user functions inside LET expressions: each call runs once, in the order the
REM expression reads them, whatever the values the calls hand back
FUNC NOTE(N)
  PRINT "<"; N; ">";
  NOTE = N
END
FUNC WORD(N)
  PRINT "<w"; N; ">";
  WORD = "ab"
END
FUNC SETG(N)
  G = N
  SETG = 0
END
FUNC TOTEXT(N)
  H = "text"
  TOTEXT = N
END
FUNC GROW(N)
  DIM V(N)
  GROW = N
END
FUNC FIB(N)
  IF N < 2 THEN
    FIB = N
  ELSE
    FIB = FIB(N - 1) + FIB(N - 2)
  ENDIF
END
FUNC BR(BYREF A)
  A = A * 10
  BR = A
END
X = 0
X = NOTE(1) + NOTE(2) * NOTE(3) - -NOTE(4)
PRINT " "; X
X = (NOTE(1) + 2) * (3 + NOTE(4)) / 2
PRINT " "; X
REM a text from a call: the evaluator goes on with it
X = 0
X = WORD(1) + WORD(2)
PRINT " "; X
X = 0
X = 1 + (WORD(3) = "ab") * 10
PRINT " "; X
X = 0
X = 5 + (2 * (WORD(4) + "c" = "abc"))
PRINT " "; X
REM a global that the call changes, read before and after it
G = 1
X = G + SETG(5) * 0 + G * 100
PRINT X; " "; G
REM a variable the call turns into a text, read after the call
H = 1
Y = 0
Y = TOTEXT(2) + H
PRINT Y
H = 1
Y = 0
Y = TOTEXT(2) + (3 + H)
PRINT Y
REM an array the call makes, read after the call
Y = 0
Y = GROW(4) + V(4) + 1
PRINT Y
REM a BYREF parameter aliased with a variable the expression reads
B = 3
X = B + BR(B) + B
PRINT X; " "; B
REM recursion through LET expressions
X = FIB(15) + FIB(10) * 2
PRINT X
REM a call when the target is a text: the evaluator runs the statement
S = "s"
S = S + WORD(5)
PRINT " "; S
