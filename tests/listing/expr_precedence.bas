PRINT A + B * 2
X += 4
X = X+ 4
