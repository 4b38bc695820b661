A = [1, 2; 3, 4]
PRINT A - [1, 1; 1, 1]
PRINT A * [5; 6]
PRINT 0.5 * A
PRINT A * 2
PRINT -[1, 2, 3]
PRINT [1, [2, 3]]
PRINT A + [1, 2]
