FUNC F(N)
  F = F(N + 1)
END
PRINT F(1)
