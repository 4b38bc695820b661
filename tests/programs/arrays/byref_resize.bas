REM an element bound BYREF must not move while the routine runs
A = [1, 2, 3]
SUB GROW(BYREF X)
  X = 5
  APPEND A, 4
END
GROW A(1)
