ROOT 0, 2, 10, 1e-6, R, E USE x*x - 2
PRINT ROUND(R, 5); " "; E
ROOT 2, 3, 4, 1e-6, R, E USE x*x - 2
PRINT R; " "; E
ROOT 0, 4, 4, 1e-9, R, E USE (x - 1) * (x - 3)
PRINT R; " "; E
ROOT 0, 2, 4, 0, R, E USE IF(x < 1, -1, 1)
PRINT ROUND(R, 6); " "; E
DERIV 1, 20, 1e-6, D, E USE x^3
PRINT ROUND(D, 4); " "; E
DERIV 1, 1, 1e-6, D, E USE x^3
PRINT E
DERIV 1, 2000000000, 0, D, E USE x
PRINT D; " "; E
DIFFEQN 0, 1, 1, 64, 1e-6, F, E USE y
PRINT ROUND(F, 6); " "; E
DIFFEQN 0, 0, 2, 64, 1e-9, F, E USE 2 * x
PRINT ROUND(F, 9); " "; E
PRINT "after"
