REM Reals outside the 32-bit range, infinities and NaN become -2147483648 in MOD, % and \,
REM as in every other conversion to an integer.
BIG = 2 ^ 5555
PRINT BIG MOD 3; -BIG MOD 3; (BIG - BIG) MOD 3
PRINT BIG \ 3; -BIG \ 3; (BIG - BIG) \ 3
PRINT 5 MOD BIG; 5 \ BIG; 1E10 MOD 7; 1E10 \ 7; 7 % BIG
PRINT -2147483648 \ -1; -2147483648 MOD -1; CINT(BIG)
X = BIG
Y = 3
PRINT X MOD Y; X \ Y
