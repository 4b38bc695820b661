A = [5, 1]
B = [1, 2, 3]
C = [1, 2; 3, 4]
PRINT MAX(3, 4, 8); " "; MIN(A, 2, 3); " "; MAX("abc", "def"); " "; MAX(2.5, "x"); " "; MIN(7, "x", -1)
PRINT ABSMAX(3, -7, 5); " "; ABSMIN(3, -7, 5); " "; SUM(B); " "; SUM(B, 4, "5"); " "; SUMSQ(1, 2, 3)
PRINT STATMEAN(1, 2, 3, 4); " "; STATSPREADP(1, 2, 3, 4); " "; STATSPREADS(1, 2, 3, 4); " "; STATSPREADS(5); " "; STATMEANDEV(1, 2, 3, 4)
PRINT SUM(C); " "; MAX(C); " "; MIN(C, 0.5); " "; STATMEAN(C, 10); " "; SQR(STATSPREADP(2, 4, 4, 4, 5, 5, 7, 9))
PRINT MAX(A(0), B(2)); " "; SUM(); " "; STATMEANDEV()
