A = 1
SWAP A, 2
