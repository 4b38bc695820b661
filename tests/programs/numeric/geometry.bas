PRINT SEGCOS(0,0,1,0, 0,0,0,1); " "; SEGSIN(0,0,1,0, 0,0,0,1); " "; SEGCOS(0,0,0,0, 0,0,0,1); " "; SEGSIN(0,0,0,1, 0,0,1,0)
P = [0, 0]
Q = [3, 4]
PRINT SEGLEN(P, Q); " "; SEGLEN(1, 1, 4, 5); " "; SEGLEN([0, 0], 3, 4)
PRINT POLYAREA([[0,0],[1,0],[1,1],[0,1],[0,0]]); " "; POLYAREA([[0,0],[0,1],[1,1],[1,0],[0,0]]); " "; POLYAREA([1,0,2,0,2,1,1,0]); " "; POLYAREA([1,0,2,0,2,1])
PRINT ROUND(PTDISTLN(0,0, 1,1, 3,1), 6); " "; ROUND(PTDISTSEG(0,0, 1,0, 3,1), 6); " "; PTDISTSEG(0,0, 2,0, 1,1); " "; PTDISTLN(P, P, Q)
PRINT PTSIGN(0,0, 1,0, 0,1); " "; PTSIGN(0,0, 1,0, 0,-1); " "; PTSIGN(0,0, 1,0, 5,0); " "; PTSIGN(P, Q, [0, 1])
