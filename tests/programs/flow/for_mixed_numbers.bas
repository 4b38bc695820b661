REM FOR loops whose variable, limit and step mix integers and reals
L = 3.5
FOR I = 1 TO L
  PRINT I;
NEXT I
PRINT " /"; I
FOR X = 0.5 TO 2
  PRINT X;
NEXT X
PRINT " /"; X
S = -0.75
FOR Y = 1 TO -1 STEP S
  PRINT Y;
NEXT Y
PRINT " /"; Y
H = 2.5
FOR Z = 10 TO 0 STEP -3
  PRINT Z;
NEXT Z
PRINT " /"; Z
FOR K = 2 * 2 TO 12 STEP 4
  PRINT K;
NEXT K
PRINT " /"; K
FOR M = 1 TO 2 STEP 0.5
  PRINT M;
NEXT M
PRINT " /"; M
N = 2147483646
C = 0
FOR Q = N TO N + 1
  C = C + 1
NEXT Q
PRINT C; " "; Q
