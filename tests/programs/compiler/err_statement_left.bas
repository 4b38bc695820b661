X = 1 + PRINT
