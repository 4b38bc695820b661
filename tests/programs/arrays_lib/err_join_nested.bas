A = [1, [2]]
JOIN A, ",", S
