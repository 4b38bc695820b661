REM 3x3 transforms of row vectors: each new one applies before those already held
DIM M(8)
M3IDENT M
PRINT M(0), M(4), M(8), M(1), M(6)
M3TRANS M, 5, 0
P = [[0, 0], [1, 1], [2, 0]]
M3APPLY M, P
FOR I = 0 TO 2: PRINT P(I)(0), P(I)(1): NEXT
REM rotation about a centre, on a flat polyline
Q = [2, 1, 1, 2]
M3IDENT M
M3ROTATE M, PI / 2, 1, 1
M3APPLY M, Q
PRINT ROUND(Q(0), 9), ROUND(Q(1), 9), ROUND(Q(2), 9), ROUND(Q(3), 9)
REM scale about (1, 1), then translate: the translation is applied first
M3IDENT M
M3SCALE M, 1, 1, 2, 3
M3TRANS M, 1, 0
R = [1, 1]
M3APPLY M, R
PRINT R(0), R(1)
REM a 3x3 matrix of two dimensions serves too
DIM N(2, 2)
M3IDENT N
M3ROTATE N, PI
PRINT ROUND(N(0, 0), 9), ROUND(N(1, 1), 9), N(2, 2)
REM an empty polyline is left alone
DIM E(-1)
M3APPLY M, E
PRINT "done"
