DIM A(3), B(3)
FUNC F
  F = 1
END
A(1) = F() + B(2)
PRINT A; B
C = [0, 0, 0]
APPEND C(0), F() + B(1), B(3)
PRINT C
D = [[1], [2]]
INSERT D(1), 0, F() + B(0)
PRINT D
REM Targets taken before items that run a routine which moves the array
DIM E(3)
FUNC GROW
  REDIM E(5000)
  GROW = ","
END
SPRINT E(1); "a"; GROW(); "b";
S = "5,6"
SINPUT S; E(2), GROW(), T
PRINT E(1); " "; E(2); " "; T; " "; LEN(E)
