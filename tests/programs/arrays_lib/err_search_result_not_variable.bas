A = [1, 2]
SEARCH A, 1, 5
