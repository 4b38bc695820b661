A = [1, [2, 3]]
SWAP A(1), A
