REM A real divisor whose integer part is zero stops the expression at its first MOD or \.
D = 0.5
K = 3
PRINT "before"
PRINT K MOD D + K MOD D
PRINT "not reached"
