REM the command of RUN() must be a text, never an array
A = ["echo x"]
PRINT "before"
PRINT RUN(A)
PRINT "not reached"
