REM The dimension shown by LBOUND's message wraps like any integer subtraction.
DIM A(1)
PRINT LBOUND(A, -2147483648)
