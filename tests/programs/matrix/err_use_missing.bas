ROOT 0, 2, 10, 1e-6, R, E
