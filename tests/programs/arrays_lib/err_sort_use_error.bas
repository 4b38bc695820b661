A = [3, 1, 2]
SORT A USE 1 / (x - x)
