REM MOD by a real whose integer part is zero, in a fast condition
D = 2.5
K = 0
WHILE K < 10
  K = K + 1
  D = D - 1
  IF K MOD D > 100 THEN PRINT "big"
WEND
