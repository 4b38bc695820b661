REM a mantissa that rounds up to ten becomes one with the exponent raised by one
PRINT FORMAT("^^^^^", 1E-12)
PRINT FORMAT("^^^^^^", 9.99999999999E-5)
PRINT FORMAT("^^^^", 9.99)
PRINT FORMAT("^^^^^^^", 1E-100)
PRINT 1E-12, 1E-20
