A = [1]
PRINT FORMAT("##", A)
