REM Target of chain_to_broken: it does not compile.
PRINT (1
