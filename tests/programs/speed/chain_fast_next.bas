REM Started by CHAIN from chain_fast: other variables at other places in the code.
P = 3
Q = 0.5
DIM B(4, 4)
FOR R = 1 TO 4
  FOR C = 1 TO 4
    B(R, C) = R * 10 + C + Q
  NEXT C
NEXT R
S = 0
WHILE P > 0
  S = S + B(P, P + 1) - P
  P = P - 1
WEND
PRINT "next "; S; " "; B(4, 4)
