A = [1, 2, 3, 4]
DELETE A, 3, 2
