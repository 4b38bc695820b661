REM Every update form works on an element as on a plain variable
DIM A(3), M(2, 2), S(2)
A(0) = 1 : A(0) += 5 : PRINT A(0)
M(1, 1) = 3 : M(1, 1) *= 2 : PRINT M(1, 1)
S(1) = "ab" : S(1) += "cd" : PRINT S(1)
A(1) ++ : A(1) ++ : A(2) -- : PRINT A(1), A(2)
X = 10 : X -= 2 + 3 : A(3) = 10 : A(3) -= 2 + 3 : PRINT X, A(3)
A(0) << 5 : A(0) << "six" : PRINT LEN(A(0)), A(0)(1)
P = [[1, 2, 3]]
P(0)(2) += 10 : PRINT P(0)(2)
REM an index with side effects is worked out once
N = 0
FUNC NEXTI()
  N ++
  NEXTI = N
END
B = [0, 0, 0, 0]
B(NEXTI()) += 7 : B(NEXTI()) ++ : PRINT N, B(1), B(2), B(3)
REM the value may run the same statement again
FUNC DEPTH(K)
  IF K > 0 THEN C(K) += DEPTH(K - 1)
  DEPTH = K
END
C = [0, 0, 0, 0]
PRINT DEPTH(3), C(1), C(2), C(3)
DIM K(2) : CONST K(1) = 1
K(1) += 1
