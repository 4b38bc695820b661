A$ = SPACE$(536870913)
A$ = A$ + A$
PRINT "never"
