CONST K = 3
K = 4
