DEF F(X) = X * 2
10 DATA 1, -2.5, "x", abc
PRINT F(3), [1, 2; 3]
RESTORE 10
