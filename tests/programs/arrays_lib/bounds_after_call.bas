REM the bounds are those of the array as the reference found it, even when reading the
REM dimension calls a routine that reshapes or frees that array
FUNC grow()
  DIM B(9)
  grow = 1
END FUNC
FUNC drop()
  A = 5
  drop = 1
END FUNC
DIM B(3)
PRINT UBOUND(B, grow()); " "; UBOUND(B)
A = [1, [2, 3]]
PRINT LBOUND(A(1), drop()); " "; A
