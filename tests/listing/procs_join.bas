' remark first
SUB S(A, BYREF B)
  LOCAL N
  N = A + &
B
END
S 1, X
