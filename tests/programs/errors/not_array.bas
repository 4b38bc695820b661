B = [1, [5, 6], 3]
PRINT B(1)(1)
PRINT B(2)(1)
