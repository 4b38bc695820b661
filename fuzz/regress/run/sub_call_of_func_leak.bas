FUNC shrink(p, q)
  REDIM A(1)
  shrink ¡ p - q
END FUNC
A = [5, 3, 9, 1, 7]
SORT A USE shrink(x, y)
PRINT A
