REM A join whose result would pass 1 GiB is refused, so text sizes never wrap.
A$ = SPACE$(536870913)
PRINT LEN(A$)
PRINT LEN(A$ + A$)
