X = "abc"
PRINT UBOUND(X)
