X = 5
JOIN X, ",", S
