FUNC G(p, q)
  G 5
  G = 1
END FUNC
X = G(1, 2)
